// host_waits.h -- how a host with a real clock waits at the program's
// polls.
//
// Every wait of the program is a poll of the keyboard or the clock. A
// host takes its news at each poll (keys, a stop, the frame to show) and
// sleeps at them the same way: the first look at an empty keyboard takes
// what has come, and the next ones with no read of the clock between, a
// wait for keys alone, sleep until a key may have come; a read of the
// clock within the same tick as the last, a wait on the clock, sleeps
// until the count moves. How each sleeps is the host's.

#pragma once

#include "backends/host_clock.h"

#include <cstdint>

struct HOST_WAITS
{
    void (*take_news)(); // keys, a stop, the frame: at every poll
    // Sleeps until now_ns reads until, or sooner for a key, a stop or the
    // host's own news; for_key is 1 in a wait for keys alone.
    void (*sleep_until)(int64_t until, int for_key);
    int64_t (*now_ns)();        // the host's monotonic time: host_now_ns
    const HOST_CLOCK *clock;    // the BIOS count on it
    int64_t key_sleep_ns;       // a wait for keys alone sleeps this at most
    int key_ends_tick_wait = 0; // 1: a key taken ends a wait on the
                                // clock, which may be waiting for one too
    // The waits' own state, as at the start.
    int empty_polls = 0;             // empty looks at the keyboard in a row
    uint32_t last_read = 0xFFFFFFFF; // the count last given, none at first
};

// For backend_keys_wanted.
void host_keys_wanted(HOST_WAITS &w);

// For plat_ticks.
uint32_t host_ticks(HOST_WAITS &w);
