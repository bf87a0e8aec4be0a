// sdl_timer.h -- the desktop's clock: the BIOS count from the host's
// monotonic clock, and the program's sleeps between its polls.

#pragma once

#include "backends/host_clock.h"

#include <cstdint>

// Starts the count at the local time of day, as the BIOS does at boot.
void timer_start();

// The BIOS count on the host's monotonic clock (host_now_ns), the clock
// of the port writes and of the sound card's buffers alike.
extern HOST_CLOCK timer_bios_clock;

// Sleeps the program's thread until the monotonic clock reads until (ns),
// or timer_wake is called.
void timer_sleep_until(int64_t until);

// Ends the program's sleep early, from any thread; timer_wake_from_signal
// is the same for a signal handler, and may leave a wake-up over.
void timer_wake();
void timer_wake_from_signal();
