// host_clock.h -- the BIOS tick count on a host's clock.
//
// A backend with a real clock counts ticks from a start: the count the
// BIOS would have at that moment of the local day, and the host's
// monotonic time then. The count goes up PLAT_TIMER_HZ / 65536 times a
// second and wraps at midnight, as the BIOS count does.

#pragma once

#include <cstdint>

struct HOST_CLOCK
{
    uint32_t start_ticks; // the count at the start
    int64_t start_ns;     // the host's monotonic time at the start
};

// Starts the clock at host time now_ns, which is seconds_of_day seconds
// after local midnight.
void host_clock_start(HOST_CLOCK &c, int64_t now_ns, uint32_t seconds_of_day);

// The count at host time ns (not before the start).
uint32_t host_clock_ticks(const HOST_CLOCK &c, int64_t ns);

// The host time at which the count next changes after ns.
int64_t host_clock_next_tick(const HOST_CLOCK &c, int64_t ns);

// The host's monotonic time now, in nanoseconds.
int64_t host_now_ns();
