// host_clock.cpp -- the BIOS tick count on a host's clock.

#include "backends/host_clock.h"
#include "backends/host_system.h"
#include "platform/platform.h"

#include <ctime>

// Derives each count from a stored start and the time elapsed since, so rounding does not build up
// from tick to tick. A start must fill the HOST_CLOCK before it is read.
void host_clock_start(HOST_CLOCK &c, int64_t now_ns, uint32_t seconds_of_day)
{
    c.start_ticks = (uint32_t)((uint64_t)seconds_of_day * PLAT_TIMER_HZ /
                               65536 % PLAT_TICKS_A_DAY);
    c.start_ns = now_ns;
}

void host_clock_start_local(HOST_CLOCK &c)
{
    time_t now = time(nullptr);
    struct tm local;
    host_local_time(now, local);
    host_clock_start(c, host_now_ns(),
                     local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

// Whole ticks since the start.
static uint64_t ticks_done(const HOST_CLOCK &c, int64_t ns)
{
    // A time before the start counts as zero, since the unsigned difference would be huge.
    uint64_t us = ns > c.start_ns ? (uint64_t)(ns - c.start_ns) / 1000 : 0;
    return us * PLAT_TIMER_HZ / 65536000000ull;
}

uint32_t host_clock_ticks(const HOST_CLOCK &c, int64_t ns)
{
    return (uint32_t)((c.start_ticks + ticks_done(c, ns)) % PLAT_TICKS_A_DAY);
}

int64_t host_clock_next_tick(const HOST_CLOCK &c, int64_t ns)
{
    uint64_t done = ticks_done(c, ns);
    // Rounded up, so that the new tick has already come at the returned time; rounded down, a
    // waiter could wake within the old one.
    uint64_t us =
        ((done + 1) * 65536000000ull + PLAT_TIMER_HZ - 1) / PLAT_TIMER_HZ;
    return c.start_ns + (int64_t)us * 1000;
}
