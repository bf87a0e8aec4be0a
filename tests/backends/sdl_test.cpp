// sdl_test.cpp -- the desktop backend's pure pieces: key words, the
// window's picture and the speaker's sound.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "backends/sdl/sdl_picture.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/speaker_sound.h"
#include "common/speaker_edges.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/resource.h>
#include <vector>

struct KEY_CASE
{
    const char *name;
    SDL_Scancode place;
    SDL_Keycode key;
    uint16_t mod;
    int word;
};

static const KEY_CASE KEY_CASES[] = {
    {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0x1C0D},
    {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 0x1C0D},
    {"ctrl return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
    {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0x011B},
    {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 0x0E08},
    {"tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, 0x0F09},
    {"shift tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 0x0F00},
    {"up", SDL_SCANCODE_UP, SDLK_UP, 0, 0x4800},
    {"up with num lock", SDL_SCANCODE_UP, SDLK_UP, KMOD_NUM, 0x4800},
    {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 0x4B00},
    {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 0x4D00},
    {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 0x5000},
    {"home", SDL_SCANCODE_HOME, SDLK_HOME, 0, 0x4700},
    {"end", SDL_SCANCODE_END, SDLK_END, 0, 0x4F00},
    {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 0x4900},
    {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 0x5100},
    {"ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, 0x5200},
    {"del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, 0x5300},
    {"ctrl left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_RCTRL, 0x7300},
    {"ctrl page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, 0x8400},
    {"ctrl up is nothing", SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, KEY_NOTHING},
    {"keypad 2 is down without num lock", SDL_SCANCODE_KP_2, SDLK_KP_2, 0,
     0x5000},
    {"keypad 2 with num lock types a digit", SDL_SCANCODE_KP_2, SDLK_KP_2,
     KMOD_NUM, KEY_TYPES},
    {"shift turns num lock back", SDL_SCANCODE_KP_7, SDLK_KP_7,
     KMOD_NUM | KMOD_LSHIFT, 0x4700},
    {"keypad 0 is ins", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 0x5200},
    {"keypad . is del", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 0x5300},
    {"keypad 5 without num lock", SDL_SCANCODE_KP_5, SDLK_KP_5, 0,
     KEY_NOTHING},
    {"keypad minus types", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0,
     KEY_TYPES},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, 0x3B00},
    {"F9", SDL_SCANCODE_F9, SDLK_F9, 0, 0x4300},
    {"shift F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT, 0x5400},
    {"ctrl F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_LCTRL, 0x5F00},
    {"alt F3", SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT, 0x6A00},
    {"a letter comes as text", SDL_SCANCODE_A, SDLK_a, 0, KEY_TYPES},
    {"a capital too", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT | KMOD_CAPS,
     KEY_TYPES},
    {"AltGr types", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, KEY_TYPES},
    {"ctrl A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, 0x1E01},
    {"ctrl C", SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, 0x2E03},
    {"ctrl M", SDL_SCANCODE_M, SDLK_m, KMOD_LCTRL, 0x320D},
    {"ctrl Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, 0x2C1A},
    {"ctrl with the layout's letter", SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL,
     0x1001},
    {"ctrl [", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL,
     0x1A1B},
    {"ctrl ; is nothing", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LCTRL,
     KEY_NOTHING},
    {"alt A", SDL_SCANCODE_A, SDLK_a, KMOD_LALT, 0x1E00},
    {"alt 1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, 0x7800},
    {"alt =", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, 0x8300},
    {"a key the PC has not", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0,
     KEY_NOTHING},
};

TEST(SdlKeys, KeysBecomeBiosWords)
{
    for (const KEY_CASE &c : KEY_CASES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sdl_key_word(c.place, c.key, c.mod), c.word);
    }
}

TEST(SdlKeys, CharactersComeWithTheirKeysScanCode)
{
    struct
    {
        unsigned char c;
        int scan;
        int word;
    } cases[] = {
        {'a', 0x1E, 0x1E61},  {'A', 0x1E, 0x1E41}, {'q', 0x1E, 0x1E71},
        {'A', 0, 0x1E41},     {'z', 0, 0x2C7A},    {'1', 0, 0x0231},
        {'!', 0, 0x0221},     {'0', 0, 0x0B30},    {' ', 0, 0x3920},
        {'~', 0, 0x297E},     {'?', 0, 0x353F},    {'"', 0, 0x2822},
        {'7', 0x47, 0x4737},  {'-', 0x4A, 0x4A2D}, {0xE9, 0x12, -1},
        {0x7F, 0, -1},        {0x1B, 0, -1},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(key_char_word(c.c, c.scan), c.word);
    }
    EXPECT_EQ(sdl_scan_code(SDL_SCANCODE_KP_7), 0x47);
    EXPECT_EQ(sdl_scan_code(SDL_SCANCODE_SPACE), 0x39);
    EXPECT_EQ(sdl_scan_code(SDL_SCANCODE_LGUI), 0);
}

TEST(SdlKeys, TextInputTypesItsCharactersAsAscii)
{
    // A text input event brings UTF-8, one character or an input method's
    // several; the key pressed gives the first its scan code.
    struct
    {
        const char *name;
        const char *text;
        int scan;
        int room;
        std::vector<uint16_t> words;
    } cases[] = {
        {"a letter on its key", "q", 0x1E, 8, {0x1E71}},
        {"a letter with a mark on the key that typed it", "\xc3\xab", 0x27, 8,
         {0x2765}},
        {"a name at once", "Zo\xc3\xab \xc3\x86r", 0, 16,
         {0x2C5A, 0x186F, 0x1265, 0x3920, 0x1E41, 0x1245, 0x1372}},
        {"no ASCII form", "\xe6\x97\xa5" "a", 0x10, 8, {0x1E61}},
        {"no more than room", "\xc3\x86\xc3\x86", 0, 3,
         {0x1E41, 0x1245, 0x1E41}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        uint16_t words[16];
        int n = sdl_text_words(c.text, c.scan, words, c.room);
        EXPECT_EQ(std::vector<uint16_t>(words, words + n), c.words);
    }
}

// Upward zero crossings of a signal, after the first 4800 samples.
static int crossings(const std::vector<float> &s)
{
    int n = 0;
    for (size_t i = 4801; i < s.size(); i++)
    {
        n += s[i - 1] < 0 && s[i] >= 0;
    }
    return n;
}

TEST(Speaker, SoundsAtTheTimersFrequency)
{
    struct
    {
        uint16_t divisor;
        double hz;
    } notes[] = {{2712, 440.0}, {5424, 220.0}, {339, 3519.6}};
    for (const auto &n : notes)
    {
        SCOPED_TRACE(n.divisor);
        SPEAKER s;
        speaker_init(s, 48000);
        std::vector<float> out(48000 + 4800);
        speaker_set(s, n.divisor, 1);
        speaker_render(s, out.data(), (int)out.size());
        // One second after the first tenth: the note's cycles.
        EXPECT_NEAR(crossings(out), n.hz, 3.0);
        float peak = 0;
        for (float v : out)
        {
            peak = std::fmax(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.05f);
        EXPECT_LT(peak, 0.5f);
    }
}

TEST(Speaker, GateOffIsSilenceWithoutAClick)
{
    SPEAKER s;
    speaker_init(s, 48000);
    std::vector<float> out(4800);
    speaker_set(s, 2712, 1);
    speaker_render(s, out.data(), 4800);
    // Switching off fades: no step between two samples is large.
    std::vector<float> off(9600);
    speaker_set(s, 2712, 0);
    speaker_render(s, off.data(), 9600);
    float step = std::fabs(off[0] - out.back());
    for (size_t i = 1; i < off.size(); i++)
    {
        step = std::fmax(step, std::fabs(off[i] - off[i - 1]));
    }
    EXPECT_LT(step, 0.1f);
    EXPECT_LT(std::fabs(off.back()), 1e-4f);
    // A divisor below 256 is a rest.
    SPEAKER r;
    speaker_init(r, 48000);
    std::vector<float> rest(4800);
    speaker_set(r, 151, 1);
    speaker_render(r, rest.data(), 4800);
    for (float v : rest)
    {
        ASSERT_EQ(v, 0.0f);
    }
}

// A tune as the program writes it: each write at a turn of the BIOS
// count, a little after it as a busy program would see it.
struct TUNE_NOTE
{
    uint16_t divisor;
    int on;
    int ticks;
};

static const TUNE_NOTE TUNE[] = {
    {2712, 1, 2}, {3044, 1, 2}, {2416, 1, 1}, {0, 0, 1},    {2712, 1, 4},
    {5424, 1, 2}, {0, 0, 2},    {3620, 1, 1}, {2873, 1, 3}, {0, 0, 10},
};

constexpr double TICK_NS = 65536.0 / 1193180.0 * 1e9;
constexpr int64_t START_NS = 1000000000;

// Small pseudo-random lateness, the same every run.
static int64_t jitter(uint32_t &seed, int64_t most)
{
    seed = seed * 1664525u + 1013904223u;
    return (int64_t)((seed >> 8) % (uint32_t)(2 * most + 1)) - most;
}

static std::vector<SPEAKER_EVENT> tune_writes()
{
    std::vector<SPEAKER_EVENT> writes;
    uint32_t seed = 7;
    int ticks = 0;
    for (const TUNE_NOTE &n : TUNE)
    {
        int64_t late = 250000 + jitter(seed, 250000);
        writes.push_back({START_NS + (int64_t)(ticks * TICK_NS) + late,
                          n.divisor, (uint8_t)n.on});
        ticks += n.ticks;
    }
    return writes;
}

// Plays the writes through a player as a sound card asks: opened just
// after the first write, two buffers at once, then one a period with up
// to 1.5 ms of lateness either way.
static std::vector<float> play(const std::vector<SPEAKER_EVENT> &writes,
                               int frames)
{
    static SPEAKER_QUEUE q;
    q.head = q.tail = 0;
    SPEAKER_PLAYER p;
    speaker_player_init(p, 48000);
    std::vector<float> out;
    std::vector<float> buffer(frames);
    double period = frames * 1e9 / 48000;
    int64_t opened = writes[0].time + 3000000;
    int64_t end = writes.back().time + 200000000;
    uint32_t seed = 11;
    size_t pushed = 0;
    for (int k = 0;; k++)
    {
        int64_t now = k == 0 ? opened
                      : k == 1
                          ? opened + 300000
                          : opened + (int64_t)((k - 1) * period) +
                                jitter(seed, 1500000);
        if (now > end)
        {
            break;
        }
        while (pushed < writes.size() && writes[pushed].time <= now)
        {
            speaker_queue_push(q, writes[pushed++]);
        }
        speaker_fill(p, q, buffer.data(), frames, now);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

TEST(Speaker, NotesLastAsLongAsTheirWritesApartInAnyBuffer)
{
    std::vector<SPEAKER_EVENT> writes = tune_writes();
    for (int frames : {1024, 512, 256})
    {
        SCOPED_TRACE(frames);
        std::vector<float> out = play(writes, frames);
        std::vector<int64_t> at = heard_at(out, writes);
        ASSERT_EQ(at.size(), writes.size());
        for (size_t i = 0; i + 1 < writes.size(); i++)
        {
            SCOPED_TRACE(i);
            ASSERT_GE(at[i + 1], 0);
            double heard = (at[i + 1] - at[i]) / 48000.0;
            double written = (writes[i + 1].time - writes[i].time) / 1e9;
            EXPECT_NEAR(heard, written, 0.001);
        }
    }
}

TEST(Speaker, PlayerStopsOnlyOnceSettledAndStartsAgainWithoutAClick)
{
    static SPEAKER_QUEUE q;
    SPEAKER_PLAYER p;
    speaker_player_init(p, 48000);
    const int frames = 256;
    const int64_t period = frames * 1000000000ll / 48000;
    std::vector<float> buffer(frames);
    int64_t now = START_NS;
    // Nothing written: silent from the start, and it may stop after the
    // hold of settled silence.
    int calls = 0;
    while (!speaker_fill(p, q, buffer.data(), frames, now += period))
    {
        calls++;
    }
    EXPECT_NEAR(calls * period / 1e9, SPEAKER_HOLD_SECONDS, 0.01);

    // A note, then the gate shut: never stoppable while it sounds or its
    // tail rings; then it is, and its last buffers are exact silence.
    speaker_queue_push(q, {now, 2712, 1});
    speaker_queue_push(q, {now + 100000000, 2712, 0});
    float last = 0, step = 0;
    int sounding = 0, stoppable_at = -1;
    for (int k = 0; k < 600 && stoppable_at < 0; k++)
    {
        int stop = speaker_fill(p, q, buffer.data(), frames, now += period);
        for (float v : buffer)
        {
            step = std::fmax(step, std::fabs(v - last));
            last = v;
            sounding += v != 0.0f;
        }
        if (stop)
        {
            stoppable_at = k;
            for (float v : buffer)
            {
                ASSERT_EQ(v, 0.0f);
            }
        }
    }
    EXPECT_GT(sounding, 4000);
    ASSERT_GE(stoppable_at, 0);
    EXPECT_GT(stoppable_at * period / 1e9, 0.1 + SPEAKER_HOLD_SECONDS);
    EXPECT_LT(step, 0.1f);

    // Opened again for the next note: it fades in from exact silence.
    speaker_player_init(p, 48000);
    speaker_queue_push(q, {now, 2712, 1});
    last = 0;
    step = 0;
    for (int k = 0; k < 20; k++)
    {
        speaker_fill(p, q, buffer.data(), frames, now += period);
        for (float v : buffer)
        {
            step = std::fmax(step, std::fabs(v - last));
            last = v;
        }
    }
    EXPECT_NE(last, 0.0f);
    EXPECT_LT(step, 0.1f);
}

TEST(Picture, PlacesTheLargestPictureThatFits)
{
    struct
    {
        int out_w, out_h, square;
        PICTURE_PLACE place;
    } cases[] = {
        {1280, 960, 0, {0, 0, 1280, 960}},
        {1920, 1080, 0, {240, 0, 1440, 1080}},
        {3840, 2160, 0, {480, 0, 2880, 2160}},
        {1000, 1000, 0, {0, 125, 1000, 750}},
        {1920, 1080, 1, {160, 40, 1600, 1000}},
        {1279, 959, 1, {159, 179, 960, 600}},
        {100, 100, 1, {-110, -50, 320, 200}},
        {100, 100, 0, {-110, -50, 320, 200}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.out_w << "x" << c.out_h << " "
                                        << c.square);
        PICTURE_PLACE p = picture_place(c.out_w, c.out_h, c.square);
        EXPECT_EQ(p.x, c.place.x);
        EXPECT_EQ(p.y, c.place.y);
        EXPECT_EQ(p.w, c.place.w);
        EXPECT_EQ(p.h, c.place.h);
    }
}

static const uint32_t COLOURS[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

static void put_pixel(uint8_t *frame, int x, int y, int v)
{
    uint8_t &b = frame[plat_row_start(y) + x / 4];
    int shift = 6 - 2 * (x & 3);
    b = (uint8_t)((b & ~(3 << shift)) | v << shift);
}

// Each picture pixel as the frame pixels under it make it, each in the
// share of the picture pixel it covers.
static uint32_t covered(const uint8_t *frame, int i, int j, int w, int h)
{
    double sum[3] = {0, 0, 0};
    for (int y = j * 200 / h; y <= (j + 1) * 200 / h && y < 200; y++)
    {
        double dy = std::min((y + 1) * (double)h / 200, j + 1.0) -
                    std::max(y * (double)h / 200, (double)j);
        for (int x = i * 320 / w; x <= (i + 1) * 320 / w && x < 320; x++)
        {
            double dx = std::min((x + 1) * (double)w / 320, i + 1.0) -
                        std::max(x * (double)w / 320, (double)i);
            if (dx <= 0 || dy <= 0)
            {
                continue;
            }
            int b = frame[plat_row_start(y) + x / 4];
            uint32_t c = COLOURS[(b >> (6 - 2 * (x & 3))) & 3];
            for (int k = 0; k < 3; k++)
            {
                sum[k] += dx * dy * ((c >> (16 - 8 * k)) & 0xFF);
            }
        }
    }
    return (uint32_t)std::lround(sum[0]) << 16 |
           (uint32_t)std::lround(sum[1]) << 8 | (uint32_t)std::lround(sum[2]);
}

TEST(Picture, EachPixelTakesTheFramePixelsItCovers)
{
    static uint8_t frame[16384];
    uint32_t seed = 5;
    for (uint8_t &b : frame)
    {
        seed = seed * 1664525u + 1013904223u;
        b = (uint8_t)(seed >> 24);
    }
    struct
    {
        int w, h;
    } sizes[] = {{320, 200}, {640, 400}, {1280, 960}, {1440, 1080},
                 {333, 250}};
    for (const auto &size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        std::vector<uint32_t> out((size_t)size.w * size.h);
        picture_draw(frame, COLOURS, size.w, size.h, out.data(), size.w * 4);
        int worst = 0;
        for (int j = 0; j < size.h; j++)
        {
            for (int i = 0; i < size.w; i++)
            {
                uint32_t got = out[(size_t)j * size.w + i];
                ASSERT_EQ(got >> 24, 0xFFu);
                uint32_t want = covered(frame, i, j, size.w, size.h);
                for (int k = 0; k < 3; k++)
                {
                    int d = (int)((got >> (8 * k)) & 0xFF) -
                            (int)((want >> (8 * k)) & 0xFF);
                    worst = std::max(worst, std::abs(d));
                }
            }
        }
        EXPECT_LE(worst, 2);
    }
}

TEST(Picture, PixelsStaySharpInTheShapeOfTheMonitor)
{
    // One white frame pixel: at 1280x960 it covers columns 400-403 whole
    // and rows 240-244.8, so only row 244 is a blend.
    static uint8_t frame[16384];
    memset(frame, 0, sizeof frame);
    put_pixel(frame, 100, 50, 3);
    std::vector<uint32_t> out(1280 * 960);
    picture_draw(frame, COLOURS, 1280, 960, out.data(), 1280 * 4);
    for (int j = 236; j < 250; j++)
    {
        for (int i = 396; i < 408; i++)
        {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            uint32_t c = out[(size_t)j * 1280 + i] & 0xFFFFFF;
            int inside = i >= 400 && i < 404;
            if (inside && j >= 240 && j < 244)
            {
                EXPECT_EQ(c, 0xFFFFFFu);
            }
            else if (inside && j == 244)
            {
                EXPECT_NEAR((int)(c & 0xFF), 204, 1);
            }
            else
            {
                EXPECT_EQ(c, 0u);
            }
        }
    }
}

// A picture texture that cannot be made -- here for want of memory --
// leaves square pixels scaled by the renderer, never a black window.
static int shown_without_memory_for_the_picture()
{
    const int w = 2000, h = 1500;
    SDL_Surface *window = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer *r = window ? SDL_CreateSoftwareRenderer(window) : nullptr;
    if (!r)
    {
        return 2;
    }
    static uint8_t frame[16384];
    memset(frame, 0xFF, sizeof frame);
    PICTURE_VIEW view = {};
    // Room for the frame's texture, none for a 2000x1500 picture.
    struct rlimit limit;
    getrlimit(RLIMIT_AS, &limit);
    long pages = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (!f || fscanf(f, "%ld", &pages) != 1)
    {
        return 3;
    }
    fclose(f);
    limit.rlim_cur = (rlim_t)pages * 4096 + 4 * 1024 * 1024;
    setrlimit(RLIMIT_AS, &limit);
    picture_show(view, r, frame, COLOURS, 0);
    if (view.picture || !view.failed)
    {
        return 4;
    }
    // Square pixels at scale 6, 1920x1200 from (40, 150).
    uint32_t *px = (uint32_t *)window->pixels;
    int pitch = window->pitch / 4;
    if ((px[(h / 2) * pitch + w / 2] & 0xFFFFFF) != 0xFFFFFF ||
        (px[(h / 2) * pitch + 40 + 1] & 0xFFFFFF) != 0xFFFFFF ||
        (px[(h / 2) * pitch + 40 - 1] & 0xFFFFFF) != 0 ||
        (px[(150 - 1) * pitch + w / 2] & 0xFFFFFF) != 0)
    {
        return 5;
    }
    return 0;
}

// The address sanitizer reserves far more address space than any limit
// on it that leaves the picture no room.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

TEST(PictureDeathTest, WithoutRoomForThePictureSquarePixelsAreShown)
{
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the memory limit cannot be set under the sanitizer";
#endif
    EXPECT_EXIT(exit(shown_without_memory_for_the_picture()),
                testing::ExitedWithCode(0), "");
}
