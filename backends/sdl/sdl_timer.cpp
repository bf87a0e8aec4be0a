// sdl_timer.cpp -- the BIOS count on the host's monotonic clock, and the
// sleeps of the program's polls.

#include "backends/sdl/sdl_timer.h"
#include "backends/host_clock.h"
#include "backends/sdl/sdl_host.h"

// The program's sleeps end early for a key, the close button or a stop
// signal.
HOST_CLOCK timer_bios_clock;

void timer_start()
{
    wake_start();
    host_clock_start_local(timer_bios_clock);
}

void timer_wake()
{
    wake_post();
}

void timer_wake_from_signal()
{
    wake_post_from_signal();
}

void timer_sleep_until(int64_t until)
{
    wake_sleep_until(until);
}
