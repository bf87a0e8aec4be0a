// fixture.cpp -- the headless machine for the tests.
#include "common/fixture.h"

#include "game/game.h"
#include "game/program.h"
#include "platform/cga.h"
#include "backends/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen_text.h"
#include "players/player.h"
#include "screen/scr.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

// Ties the running test to the headless platform through one key queue and one pointer shared by
// the file. SetUp registers queued_key as the key source, so a request for a key comes back here:
// an empty queue is topped up from player_keys, the screen is recorded, and one word is handed
// over. SetUp empties the queue and sets the pointer, and TearDown clears the pointer, so one
// MACHINE can be active at a time.
static std::deque<uint16_t> queued;
static MACHINE *current;

static int queued_key()
{
    // Keys queued by the test go first. The answer of player_keys is queued rather than returned,
    // so it passes through the recording below like the others.
    if (queued.empty() && current && current->player_keys)
    {
        int w = current->player_keys(screen_lines());
        if (w >= 0)
        {
            queued.push_back((uint16_t)w);
        }
    }
    if (queued.empty())
    {
        return -1;
    }
    if (current)
    {
        // Recorded before the key is taken, and not when there is none: entry 0 shows what stood
        // before the first key delivered.
        current->asked_screens.push_back(screen_lines());
        current->asked_frames.push_back(frame_copy());
    }
    uint16_t w = queued.front();
    queued.pop_front();
    return w;
}

// The game at rest, as the start-up makes it; but no slot is chosen, so
// that a test that saves without choosing one touches no player's file
// and a roster test sees the slot the roster chose.
static void start_clean()
{
    reset_game();
    player_slot = 0;
}

void MACHINE::SetUp()
{
    headless_reset();
    queued.clear();
    current = this;
    char tmpl[] = "/tmp/deportment-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so tmpl must be a writable array.
    dir = mkdtemp(tmpl);
    headless_set_dir(dir.c_str());
    headless_set_key_source(queued_key);
    start_clean();
}

void MACHINE::TearDown()
{
    // The boxes save what they cover; a box left open would put back a
    // screen of this test over the next one's.
    close_boxes();
    current = nullptr;
    std::filesystem::remove_all(dir);
}

void MACHINE::keys(const std::vector<uint16_t> &words)
{
    queued.insert(queued.end(), words.begin(), words.end());
}

void MACHINE::type(const char *text)
{
    for (const char *p = text; *p; p++)
    {
        // The cast stops sign extension: where char is signed, 0xE9 would otherwise be queued as
        // 0xFFE9.
        queued.push_back((uint8_t)*p);
    }
}

std::vector<std::string> screen_lines()
{
    char lines[25][41];
    screen_text_read(font8x8, lines);
    return std::vector<std::string>(std::begin(lines), std::end(lines));
}

std::string screen_row(int row)
{
    return screen_lines()[row];
}

std::vector<uint8_t> frame_copy()
{
    const uint8_t *f = plat_frame();
    return std::vector<uint8_t>(f, f + PLAT_FRAME_SIZE);
}

int frame_pixel(int x, int y)
{
    return cga_pixel(x, y);
}

void write_file(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

std::vector<uint8_t> read_file(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}
