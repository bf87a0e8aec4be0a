// The BIOS count on a host's clock: where it starts, how it moves, where
// it wraps, and when it next changes.

#include "backends/host_clock.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

TEST(HostClockTest, CountsFromTheTimeOfDayAndWrapsAtMidnight)
{
    const int64_t start = 5000000000; // any monotonic reading
    const int64_t second = 1000000000;
    struct
    {
        uint32_t seconds_of_day;
        int64_t after_ns;
        uint32_t ticks;
    } cases[] = {
        {0, 0, 0},
        {0, 54925, 0},           // just short of the first tick
        {0, 54926 * 1000, 1},    // a tick is 54925.4 us
        {0, 10 * second, 182},   // 18.2 a second
        {3600, 0, 65543},        // an hour after midnight
        {86399, 0, 1573021},     // the last second of the day
        {86399, 2 * second, 17}, // past midnight: from 0 again
    };
    for (const auto &c : cases)
    {
        HOST_CLOCK clock;
        host_clock_start(clock, start, c.seconds_of_day);
        EXPECT_EQ(host_clock_ticks(clock, start + c.after_ns), c.ticks)
            << c.seconds_of_day << " s + " << c.after_ns << " ns";
        EXPECT_LT(host_clock_ticks(clock, start + c.after_ns),
                  PLAT_TICKS_A_DAY);
    }
}

TEST(HostClockTest, NextTickIsTheFirstMomentTheCountMoves)
{
    HOST_CLOCK clock;
    host_clock_start(clock, 123456789, 0);
    int64_t t = 123456789;
    for (int i = 0; i < 40; i++)
    {
        int64_t next = host_clock_next_tick(clock, t);
        ASSERT_GT(next, t);
        uint32_t now = host_clock_ticks(clock, t);
        EXPECT_EQ(host_clock_ticks(clock, next - 1000), now);
        EXPECT_EQ(host_clock_ticks(clock, next), now + 1);
        t = next + 7000 * i; // somewhere inside the next tick
    }
}
