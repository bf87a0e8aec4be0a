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

#include <cstdint>

struct HOST_WAITS
{
    void (*take_news)();      // keys, a stop, the frame: at every poll
    void (*sleep_for_key)();  // the wait for keys alone: until one may come
    void (*sleep_for_tick)(); // until the count next moves, or sooner
    uint32_t (*ticks)();      // the BIOS count now
    int key_ends_tick_wait;   // 1: a key taken ends a wait on the clock,
                              // which may be waiting for one as well
    int empty_polls;          // empty looks at the keyboard in a row
    uint32_t last_read;       // the count last given, 0xFFFFFFFF at first
};

// For backend_keys_wanted.
void host_keys_wanted(HOST_WAITS &w);

// For plat_ticks.
uint32_t host_ticks(HOST_WAITS &w);
