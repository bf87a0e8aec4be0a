// tune_test.cpp -- note divisors, tune timing on the clock, second marks.
#include "common/fixture.h"

#include "media/tune.h"
#include "backends/headless/headless.h"
#include "platform/platform.h"
#include "players/player.h"
#include "support/clock.h"
#include "support/tones.h"

using TuneTest = MACHINE;

struct NOTE_CASE
{
    uint8_t note;
    uint16_t divisor;
};

static const NOTE_CASE NOTE_CASES[] = {
    {0x46, 4063},   // D4 as listed
    {0x56, 2031},   // an octave up drops the remainder
    {0x39, 6834},   // an octave down
    {0x3D, 5424},   // the same divisor as A3 ...
    {0x41, 5424},   // ... one octave lower than A4
    {0x81, 339},    // four octaves up, still sounds
    {0x8F, 151},    // four octaves up, below 256: a rest
    {0x40, 0},      // index 0 is a rest in every octave
    {0x0F, 38656},  // shifted left in 16 bits: 2416 << 4 loses nothing
    {0x02, 0x4000}, // 5120 << 4 = 0x14000, the top bit is lost
};

TEST(NoteDivisor, ShiftsByOctaveInSixteenBits)
{
    for (const NOTE_CASE &c : NOTE_CASES)
    {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(note_divisor(c.note), c.divisor);
    }
}

// Checks the speaker log against a tune: every entry loads its divisor as
// the count turns odd, 2 x length ticks after the one before, and sounds
// exactly when its divisor has a high byte; the speaker ends off.
static void expect_played(const uint8_t *tune, uint32_t start)
{
    std::vector<SPEAKER_EVENT> loads;
    for (int i = 0; i < headless_speaker_count(); i++)
    {
        if (!headless_speaker_event(i).is_gate)
        {
            loads.push_back(headless_speaker_event(i));
        }
    }
    int entries = 0;
    while (tune[2 * entries + 1] != 0)
    {
        entries++;
    }
    ASSERT_EQ(loads.size(), (size_t)entries + 1);
    EXPECT_EQ(loads[0].tick % 2, 1u);
    EXPECT_LE(loads[0].tick, start + 3);
    for (int e = 0; e < entries; e++)
    {
        SCOPED_TRACE(e);
        uint16_t d = note_divisor(tune[2 * e]);
        EXPECT_EQ(loads[e].divisor, d);
        EXPECT_EQ(loads[e + 1].tick - loads[e].tick, 2u * tune[2 * e + 1]);
        // The gate in force once the entry's own changes are made.
        int on = 0;
        for (int i = 0; i < headless_speaker_count(); i++)
        {
            const SPEAKER_EVENT &ev = headless_speaker_event(i);
            if (ev.tick <= loads[e].tick)
            {
                on = ev.on;
            }
        }
        EXPECT_EQ(on, (d >> 8) != 0);
    }
    EXPECT_EQ(plat_speaker_port_in() & 3, 0);
}

struct TUNE_CASE
{
    const char *name;
    const uint8_t *tune;
};

static const TUNE_CASE TUNE_CASES[] = {
    {"Right 1", TUNE_RIGHT1},  {"Right 2", TUNE_RIGHT2},
    {"Right 3", TUNE_RIGHT3},  {"Right 4", TUNE_RIGHT4},
    {"Wrong 1", TUNE_WRONG1},  {"Wrong 2", TUNE_WRONG2},
    {"Silence", TUNE_SILENCE}, {"Beep", TUNE_BEEP},
};

TEST_F(TuneTest, EveryTuneKeepsItsTiming)
{
    uint32_t start = 1001;
    for (const TUNE_CASE &c : TUNE_CASES)
    {
        SCOPED_TRACE(c.name);
        headless_reset();
        headless_set_ticks(start);
        play_tune(c.tune);
        expect_played(c.tune, start);
        start += 7;
    }
}

TEST_F(TuneTest, ZeroLengthFirstEntrySoundsNothing)
{
    static const uint8_t TUNE[] = {0x46, 0, 0x4B, 5};
    headless_set_ticks(7);
    play_tune(TUNE);
    // It waited for the count to turn even and then odd.
    EXPECT_EQ(headless_ticks(), 9u);
    for (int i = 0; i < headless_speaker_count(); i++)
    {
        EXPECT_EQ(headless_speaker_event(i).on, 0);
    }
    EXPECT_EQ(plat_speaker_port_in() & 3, 0);
}

TEST_F(TuneTest, SoundOffPlaysSilenceButBeepSounds)
{
    player.sound = 1;
    headless_set_ticks(0);
    play_sound(TUNE_RIGHT1);
    expect_played(TUNE_SILENCE, 0);
    headless_reset();
    beep();
    expect_played(TUNE_BEEP, 0);
    EXPECT_EQ(headless_speaker_event(1).on, 1);
}

struct MARK_CASE
{
    const char *name;
    uint32_t mark; // a second mark the clock has just shown
    uint32_t next; // the tick of the next one
};

static const MARK_CASE MARK_CASES[] = {
    {"every 18 ticks", 36, 54},
    {"16 ticks across the signed turn", 32760, 32776},
    {"18 ticks after the turn", 32794, 32812},
    {"across the 16-bit wrap", 65518, 65536},
};

TEST_F(TuneTest, SecondMarksFollowTheSignedCount)
{
    for (const MARK_CASE &c : MARK_CASES)
    {
        SCOPED_TRACE(c.name);
        headless_set_ticks(c.mark);
        EXPECT_EQ(second_passed(), 1);
        wait_seconds(1);
        EXPECT_EQ(headless_ticks(), c.next);
    }
}

TEST_F(TuneTest, MarkIsReportedOncePerTick)
{
    headless_set_ticks(72);
    EXPECT_EQ(second_passed(), 1);
    headless_set_ticks(72);
    EXPECT_EQ(second_passed(), 0);
    EXPECT_EQ(second_passed(), 0); // 73
}

TEST_F(TuneTest, WaitReturnsAtTheNextMark)
{
    headless_set_ticks(89);
    wait_seconds(1);
    EXPECT_EQ(headless_ticks(), 90u);
    wait_seconds(2);
    EXPECT_EQ(headless_ticks(), 126u);
}
