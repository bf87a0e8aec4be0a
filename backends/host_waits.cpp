// host_waits.cpp -- how a host with a real clock waits at the program's
// polls.

#include "backends/host_waits.h"
#include "platform/keyboard.h"

void host_keys_wanted(HOST_WAITS &w)
{
    w.take_news();
    if (keyboard_count() == 0 && w.empty_polls++ > 0)
    {
        w.sleep_until(w.now_ns() + w.key_sleep_ns, 1);
        w.take_news();
    }
    if (keyboard_count() > 0)
    {
        w.empty_polls = 0;
    }
}

uint32_t host_ticks(HOST_WAITS &w)
{
    w.take_news();
    // A program that reads the clock is not waiting for keys alone.
    w.empty_polls = 0;
    uint32_t t = host_clock_ticks(*w.clock, w.now_ns());
    // Nothing takes keys while the program waits here: only a key come
    // makes the buffer grow.
    int keys = keyboard_count();
    while (t == w.last_read &&
           !(w.key_ends_tick_wait && keyboard_count() > keys))
    {
        w.sleep_until(host_clock_next_tick(*w.clock, w.now_ns()), 0);
        w.take_news();
        t = host_clock_ticks(*w.clock, w.now_ns());
    }
    w.last_read = t;
    return t;
}
