// term_clock.h -- the terminal's clock: the BIOS count from the host's
// monotonic clock.

#pragma once

#include <cstdint>

// The host's monotonic clock in nanoseconds.
int64_t term_now_ns();

// Starts the count at the local time of day, as the BIOS does at boot.
void term_clock_start();

// The BIOS count now, and the moment (ns) it next changes.
uint32_t term_ticks();
int64_t term_next_tick();
