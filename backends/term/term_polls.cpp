// term_polls.cpp -- the program's polls: where the terminal's keys are
// taken, the frame shown, and the program sleeps.
//
// Every wait of the program is a poll of the keyboard or the clock. A
// poll sleeps on the terminal's input until a key comes, the clock's
// count moves or a signal arrives. A stop signal and the input's end
// switch the machine off: the break handler saves as the game's Quit
// would, then the program ends.

#include "backends/host_waits.h"
#include "backends/term/term_clock.h"
#include "backends/term/term_input.h"
#include "backends/term/term_screen.h"
#include "backends/term/term_signals.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

#include <ctime>
#include <poll.h>

// The terminal's input gone: hung up, or at its end.
static int input_gone;
// Polls that found input to read and no key in it: a terminal at its
// end reads as nothing, again and again.
static int empty_reads;

// What has come since the last poll, and the frame shown.
static void take_news()
{
    if (term_stop_told() || input_gone)
    {
        keyboard_switch_off();
    }
    if (term_take_continued())
    {
        term_resume();
    }
    term_take_keys();
    term_show(0);
}

// Sleeps until the monotonic clock reads until, or input comes, or a
// signal.
static void sleep_until(int64_t until, int)
{
    int64_t now = host_now_ns();
    if (until <= now)
    {
        return;
    }
    struct timespec ts;
    ts.tv_sec = (time_t)((until - now) / 1000000000);
    ts.tv_nsec = (long)((until - now) % 1000000000);
    if (term_stop_told() || input_gone || keyboard_count() >= KEYBOARD_ROOM)
    {
        // Switching off, the handler's waits need no keys; with the
        // buffer full, none could be taken.
        nanosleep(&ts, nullptr);
        return;
    }
    struct pollfd p = {0, POLLIN, 0};
    int n = ppoll(&p, 1, &ts, nullptr);
    if (n <= 0)
    {
        return;
    }
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
    {
        input_gone = 1;
        return;
    }
    if (term_take_keys())
    {
        empty_reads = 0;
    }
    else if (++empty_reads > 50)
    {
        input_gone = 1;
    }
}

// A key wait watches nothing else, so it may sleep long.
static HOST_WAITS waits = {.take_news = take_news,
                           .sleep_until = sleep_until,
                           .now_ns = host_now_ns,
                           .clock = &term_bios_clock,
                           .key_sleep_ns = 250000000};

void backend_keys_wanted()
{
    host_keys_wanted(waits);
}

uint32_t plat_ticks()
{
    return host_ticks(waits);
}
