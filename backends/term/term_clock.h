// term_clock.h -- the terminal's clock: the BIOS count on the host's
// monotonic clock (host_now_ns).

#pragma once

#include "backends/host_clock.h"

// The BIOS count, started at the local time of day as the BIOS does at
// boot.
extern HOST_CLOCK term_bios_clock;
void term_clock_start();
