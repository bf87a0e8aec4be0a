// term_clock.cpp -- the BIOS count on the host's monotonic clock.

#include "backends/term/term_clock.h"

HOST_CLOCK term_bios_clock;

void term_clock_start()
{
    host_clock_start_local(term_bios_clock);
}
