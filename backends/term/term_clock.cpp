// term_clock.cpp -- the BIOS count on the host's monotonic clock.

#include "backends/term/term_clock.h"
#include "backends/host_clock.h"

static HOST_CLOCK bios_clock;

int64_t term_now_ns()
{
    return host_now_ns();
}

void term_clock_start()
{
    host_clock_start_local(bios_clock);
}

uint32_t term_ticks()
{
    return host_clock_ticks(bios_clock, term_now_ns());
}

int64_t term_next_tick()
{
    return host_clock_next_tick(bios_clock, term_now_ns());
}
