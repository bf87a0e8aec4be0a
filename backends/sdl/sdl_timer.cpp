// sdl_timer.cpp -- the BIOS count on the host's monotonic clock.

#include "backends/sdl/sdl_timer.h"
#include "backends/host_clock.h"
#include "backends/sdl/sdl_host.h"

HOST_CLOCK timer_bios_clock;

void timer_start()
{
    wake_start();
    host_clock_start_local(timer_bios_clock);
}
