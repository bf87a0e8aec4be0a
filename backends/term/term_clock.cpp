// term_clock.cpp -- the BIOS count on the host's monotonic clock.

#include "backends/term/term_clock.h"
#include "backends/host_clock.h"

#include <ctime>

static HOST_CLOCK bios_clock;

int64_t term_now_ns()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

void term_clock_start()
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    host_clock_start(bios_clock, term_now_ns(),
                     local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

uint32_t term_ticks()
{
    return host_clock_ticks(bios_clock, term_now_ns());
}

int64_t term_next_tick()
{
    return host_clock_next_tick(bios_clock, term_now_ns());
}
