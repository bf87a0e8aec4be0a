// sdl_timer.h -- the desktop's clock: the BIOS count from the host's
// monotonic clock. The program sleeps between its polls on the wake-up of
// sdl_host.h (wake_sleep_until), which keys, the close button and stop
// signals post.

#pragma once

#include "backends/host_clock.h"

#include <cstdint>

// Starts the count at the local time of day, as the BIOS does at boot,
// and makes the wake-up.
void timer_start();

// The BIOS count on the host's monotonic clock (host_now_ns), the clock
// of the port writes and of the sound card's buffers alike.
extern HOST_CLOCK timer_bios_clock;
