// fuzz.cpp -- the machine, the scratch folder, the parts and the keys of
// the fuzz targets.
#include "fuzz/fuzz.h"

#include "game/closing.h"
#include "game/game.h"
#include "game/program.h"
#include "platform/dos_files.h"
#include "backends/headless/headless.h"
#include "platform/platform.h"
#include "players/player.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

// Cuts an input into parts, writes them as files into a scratch folder and types keys into a
// headless game while hashing the frames it shows. fuzz_machine goes first for each input, because
// it empties the folder, drops leftover keys and restarts the hash. fuzz_keys then fills the
// file-level key state, which next_key uses up each time the program asks for a key.
// fuzz_finish_play ends a run by comparing the player in memory with the one read back from disk.
const char FUZZ_CUT[] = "\n--8<--\n";
static_assert(sizeof FUZZ_CUT == FUZZ_CUT_SIZE + 1);

// The parts point into data and copy nothing, so the input must outlive them. There is at least
// one part even for an empty input. With most 2, a input of "a", mark, "b", mark, "c" gives "a"
// and then "b", mark, "c".
std::vector<FUZZ_PART> fuzz_parts(const uint8_t *data, size_t size, size_t most)
{
    std::vector<FUZZ_PART> parts;
    size_t start = 0;
    size_t at = 0;
    while (parts.size() + 1 < most && at + FUZZ_CUT_SIZE <= size)
    {
        if (memcmp(data + at, FUZZ_CUT, FUZZ_CUT_SIZE) == 0)
        {
            parts.push_back(FUZZ_PART{data + start, at - start});
            at += FUZZ_CUT_SIZE;
            start = at;
        }
        else
        {
            at++;
        }
    }
    parts.push_back(FUZZ_PART{data + start, size - start});
    return parts;
}

static std::string scratch;

// atexit passes no arguments, so the path has to be file-level. The error_code overload keeps a
// failed removal from throwing during exit.
static void remove_scratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

const std::string &fuzz_folder()
{
    if (scratch.empty())
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/deportment-fuzz-XXXXXX";
        if (!mkdtemp(tmpl))
        {
            fuzz_fail("no scratch folder");
        }
        scratch = tmpl;
        atexit(remove_scratch);
    }
    return scratch;
}

void fuzz_write(const char *name, FUZZ_PART part)
{
    std::ofstream f(fuzz_folder() + "/" + name, std::ios::binary);
    f.write((const char *)part.data, (std::streamsize)part.size);
    if (!f)
    {
        fuzz_fail("the scratch folder takes no file");
    }
}

// An empty part still makes an empty file here, whereas fuzz_data_file removes the file in that
// case.
void fuzz_file(const char *name, const std::vector<FUZZ_PART> &parts, size_t i)
{
    if (i < parts.size())
    {
        fuzz_write(name, parts[i]);
    }
    else
    {
        std::error_code ignored;
        std::filesystem::remove(fuzz_folder() + "/" + name, ignored);
    }
}

void fuzz_data_file(const char *name, const std::vector<FUZZ_PART> &parts,
                    size_t i)
{
    if (i < parts.size() && parts[i].size > 0)
    {
        fuzz_write(name, parts[i]);
    }
    else
    {
        std::error_code ignored;
        std::filesystem::remove(fuzz_folder() + "/" + name, ignored);
    }
}

static FUZZ_PART keys_left;
// Leaving keys given since the last fuzz_keys; it both picks the next one and enforces the limit.
static long leaving;

// FNV-1a over the frames seen.
constexpr uint64_t TRACE_START = 0xCBF29CE484222325u;
static uint64_t trace = TRACE_START;

static void trace_frame()
{
    const uint8_t *frame = plat_frame();
    for (int i = 0; i < PLAT_FRAME_SIZE; i++)
    {
        trace = (trace ^ frame[i]) * 0x100000001B3u;
    }
}

// Each call folds the current frame in once more, so two calls in a row give different values.
uint64_t fuzz_trace()
{
    trace_frame();
    return trace;
}

// A program that still waits after this many keys of leaving never ends.
constexpr long LEAVING_MOST = 3000;

static int next_key()
{
    trace_frame();
    if (keys_left.size > 0)
    {
        uint8_t b = *keys_left.data++;
        keys_left.size--;
        // Indexed by the byte itself; entry 0 is only a filler, since byte 0 takes the default
        // branch.
        static const uint16_t SPECIAL[6] = {0,      0x4800, 0x5000,
                                            0x4B00, 0x4D00, 0x5300};
        switch (b)
        {
        case 0x0D:
            return 0x1C0D;
        case 0x1B:
            return 0x011B;
        case 0x08:
            return 0x0E08;
        case 0x01:
        case 0x02:
        case 0x03:
        case 0x04:
        case 0x05:
            return SPECIAL[b];
        default:
            return b;
        }
    }
    static const uint16_t LEAVE[5] = {0x011B, 0x5000, 0x1C0D, 'x', 0x1C0D};
    // The limit allows 600 rounds of the five keys; the 3001st request fails.
    if (leaving >= LEAVING_MOST)
    {
        fuzz_fail("the program never stops asking for keys");
    }
    return LEAVE[leaving++ % 5];
}

void fuzz_keys(FUZZ_PART keys)
{
    keys_left = keys;
    leaving = 0;
    headless_set_key_source(next_key);
}

void fuzz_machine(int game_data)
{
    const std::string &dir = fuzz_folder();
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
    {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    headless_reset();
    headless_set_dir(dir.c_str());
    if (game_data)
    {
        dos_read_dir(DEPORTMENT_GAME_DIR, is_player_file);
    }
    fuzz_keys(FUZZ_PART{nullptr, 0});
    trace = TRACE_START;
    // Nothing of the input before carries over.
    reset_game();
}

void fuzz_finish_play()
{
    finish_run(1);
    uint8_t saved[PLAYER_SIZE];
    // Packed before read_player overwrites player; comparing packed images leaves padding in the
    // struct out of it.
    player_pack(player, saved);
    fuzz_keys(FUZZ_PART{(const uint8_t *)"\r", 1});
    int16_t state = game_state;
    FUZZ_CHECK(read_player() == 1);
    uint8_t read[PLAYER_SIZE];
    player_pack(player, read);
    FUZZ_CHECK(memcmp(saved, read, PLAYER_SIZE) == 0);
    game_state = state;
    close_boxes();
}

// abort runs no atexit handlers, so the scratch folder stays on disk after a failure.
void fuzz_fail(const char *what)
{
    fprintf(stderr, "fuzz: %s\n", what);
    abort();
}
