// How a host waits at the program's polls, on a host of its own whose
// time moves only when the waits sleep: which looks sleep, until when,
// and what ends a wait on the clock.

#include "backends/host_waits.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>

static int64_t fake_now;
static int key_in_sleep; // 1: the next sleep is ended by a key
static struct
{
    int count;
    int64_t until;
    int for_key;
} slept;

static int64_t fake_now_ns()
{
    return fake_now;
}

static void fake_sleep(int64_t until, int for_key)
{
    slept.count++;
    slept.until = until;
    slept.for_key = for_key;
    if (key_in_sleep)
    {
        key_in_sleep = 0;
        fake_now += 1000; // the key comes at once
        keyboard_push(0x1C0D);
        return;
    }
    fake_now = until;
}

static void no_news()
{
}

static HOST_CLOCK fake_clock;

static HOST_WAITS fresh_waits(int key_ends_tick_wait)
{
    keyboard_reset();
    fake_now = 1000000000;
    key_in_sleep = 0;
    slept = {};
    host_clock_start(fake_clock, fake_now, 0);
    return {.take_news = no_news,
            .sleep_until = fake_sleep,
            .now_ns = fake_now_ns,
            .clock = &fake_clock,
            .key_sleep_ns = 250000000,
            .key_ends_tick_wait = key_ends_tick_wait};
}

TEST(HostWaitsTest, AKeyWaitSleepsFromItsSecondEmptyLookOn)
{
    HOST_WAITS w = fresh_waits(0);
    host_keys_wanted(w);
    EXPECT_EQ(slept.count, 0) << "the first empty look takes what came";
    host_keys_wanted(w);
    EXPECT_EQ(slept.count, 1);
    EXPECT_EQ(slept.for_key, 1);
    EXPECT_EQ(slept.until, 1000000000 + 250000000);
    // A read of the clock between: not a wait for keys alone.
    host_ticks(w);
    slept = {};
    host_keys_wanted(w);
    EXPECT_EQ(slept.count, 0) << "after a read of the clock";
    // A key found starts the count again.
    keyboard_push(0x1C0D);
    host_keys_wanted(w);
    keyboard_reset();
    host_keys_wanted(w);
    EXPECT_EQ(slept.count, 0) << "after a key";
}

TEST(HostWaitsTest, AReadInTheSameTickSleepsUntilTheCountMoves)
{
    HOST_WAITS w = fresh_waits(0);
    uint32_t first = host_ticks(w);
    EXPECT_EQ(slept.count, 0) << "a first read is not a wait";
    int64_t next = host_clock_next_tick(fake_clock, fake_now);
    EXPECT_EQ(host_ticks(w), first + 1);
    EXPECT_EQ(slept.count, 1);
    EXPECT_EQ(slept.for_key, 0);
    EXPECT_EQ(slept.until, next);
}

TEST(HostWaitsTest, AKeyEndsAWaitOnTheClockOnlyWhereTheHostSaysSo)
{
    struct
    {
        int key_ends_tick_wait;
        uint32_t after; // the count given, past the first read's
        int sleeps;
    } cases[] = {
        {1, 0, 1}, // the key ends the wait within the tick
        {0, 1, 2}, // the wait goes on until the count moves
    };
    for (const auto &c : cases)
    {
        HOST_WAITS w = fresh_waits(c.key_ends_tick_wait);
        uint32_t first = host_ticks(w);
        key_in_sleep = 1;
        EXPECT_EQ(host_ticks(w), first + c.after) << c.key_ends_tick_wait;
        EXPECT_EQ(slept.count, c.sleeps) << c.key_ends_tick_wait;
        EXPECT_EQ(keyboard_count(), 1) << "the key waits in the buffer";
    }
    keyboard_reset();
}
