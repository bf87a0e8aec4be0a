// term_bell.cpp -- the speaker's starts rung on the terminal's bell.

#include "backends/term/term_bell.h"
#include "backends/term/term_clock.h"
#include "backends/term/term_screen.h"
#include "platform/backend.h"
#include "platform/pit.h"

#include <cstdint>

// Compares each speaker change with the state kept from the last one, timing the silence between
// notes in nanoseconds.
constexpr int64_t BELL_REST_NS = 400000000;
static int bell_on = 1;
static int sounding;
static int64_t silent_since;

void term_bell_start()
{
    silent_since = host_now_ns() - BELL_REST_NS;
}

void term_bell_toggle()
{
    bell_on = !bell_on;
    term_tell_bell(bell_on);
}

void backend_speaker_changed(int)
{
    int on = (pit_speaker.port61 & 3) == 3 && pit_speaker.divisor != 0;
    int64_t now = host_now_ns();
    if (on && !sounding && bell_on && now - silent_since >= BELL_REST_NS)
    {
        term_ring();
    }
    // Stamped only on the change to silence, so further writes while silent don't restart the
    // rest.
    if (!on && sounding)
    {
        silent_since = now;
    }
    // Kept with the bell off too, so turning it on mid-note rings nothing.
    sounding = on;
}
