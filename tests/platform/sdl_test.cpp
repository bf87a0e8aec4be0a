// sdl_test.cpp -- the desktop backend's pure pieces: key words and the
// speaker's sound.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/speaker.h"

#include <cmath>
#include <vector>

// Checks the parts of the desktop backend that work without a window or a sound device. Key codes
// and characters go in and BIOS key words come out, with -1 for those that give no word. The
// speaker renders into plain buffers, and its SPEAKER state must be set up by speaker_init and
// then carried from one call to the next, so that consecutive buffers join into one signal.
struct KEY_CASE
{
    const char *name;
    SDL_Keycode key;
    int num_lock;
    // Scan code in the high byte and ASCII in the low: Return is 0x1C and 0x0D. Arrows have a low
    // byte of 0.
    int word;
};

static const KEY_CASE KEY_CASES[] = {
    {"return", SDLK_RETURN, 0, 0x1C0D},
    {"keypad enter", SDLK_KP_ENTER, 1, 0x1C0D},
    {"escape", SDLK_ESCAPE, 0, 0x011B},
    {"backspace", SDLK_BACKSPACE, 0, 0x0E08},
    {"up", SDLK_UP, 0, 0x4800},
    {"keypad down without num lock", SDLK_KP_2, 0, 0x5000},
    {"keypad 2 with num lock types a digit", SDLK_KP_2, 1, -1},
    {"left", SDLK_LEFT, 0, 0x4B00},
    {"right", SDLK_RIGHT, 0, 0x4D00},
    {"del", SDLK_DELETE, 0, 0x5300},
    {"a letter comes as text", SDLK_a, 0, -1},
    {"F1 is no key of the game", SDLK_F1, 0, -1},
};

TEST(SdlKeys, KeysBecomeBiosWords)
{
    for (const KEY_CASE &c : KEY_CASES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sdl_key_word(c.key, c.num_lock), c.word);
    }
    EXPECT_EQ(sdl_char_word('A'), 'A');
    EXPECT_EQ(sdl_char_word(' '), ' ');
    EXPECT_EQ(sdl_char_word(0xE9), -1);
}

// Upward zero crossings of a signal, after the first 4800 samples.
static int crossings(const std::vector<float> &s)
{
    int n = 0;
    // Starts at 4801 because each step also looks at the sample before it.
    for (size_t i = 4801; i < s.size(); i++)
    {
        n += s[i - 1] < 0 && s[i] >= 0;
    }
    return n;
}

TEST(Speaker, SoundsAtTheTimersFrequency)
{
    // The PC timer runs at about 1193182 Hz, and 1193182 / 2712 is about 440.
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
        // At 48000 samples a second, the part counted lasts one second, so the crossings are the
        // frequency in Hz.
        std::vector<float> out(48000 + 4800);
        speaker_render(s, out.data(), (int)out.size(), n.divisor, 1);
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
    speaker_render(s, out.data(), 4800, 2712, 1);
    // Switching off fades: no step between two samples is large.
    std::vector<float> off(9600);
    speaker_render(s, off.data(), 9600, 2712, 0);
    // The first step spans the two buffers, where a click would fall if the level were dropped at
    // once.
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
    // The gate is on here, so the silence comes from the divisor alone.
    speaker_render(r, rest.data(), 4800, 151, 1);
    for (float v : rest)
    {
        ASSERT_EQ(v, 0.0f);
    }
}
