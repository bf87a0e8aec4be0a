// term_backend.cpp -- the terminal machine: its start and its end.
//
// One thread; the services are a file each: term_polls (the program's
// waits, where keys are taken and the frame shown), term_clock (the BIOS
// count), term_input (the keys), term_bell (the speaker), term_signals
// (stop, crash and suspend) and term_screen (the picture or the reading).
// The terminal is put back on every exit, and after a crash signal
// before the crash goes on.

#include "backends/term/term.h"
#include "backends/term/term_bell.h"
#include "backends/term/term_clock.h"
#include "backends/term/term_input.h"
#include "backends/term/term_screen.h"
#include "backends/term/term_signals.h"
#include "platform/platform.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void plat_exit(int code)
{
    term_screen_stop();
    exit(code);
}

int term_start(int how, const uint8_t (*glyphs)[8])
{
    if (!isatty(0))
    {
        fprintf(stderr, "deportment-term: the keys must come from a "
                        "terminal\n");
        return -1;
    }
    const struct termios &modes = term_keep_modes();
    // The characters the terminal takes, from the locale; the rest of the
    // locale stays the C one the program was written for.
    setlocale(LC_CTYPE, "");
    int started = term_screen_start(how, glyphs, modes);
    if (started == -1)
    {
        const char *type = getenv("TERM");
        fprintf(stderr, "deportment-term: cannot use the terminal%s%s\n",
                type ? " of type " : "", type ? type : "");
    }
    if (started < 0)
    {
        return -1;
    }
    term_input_start();
    term_signals_start(how == TERM_READING);
    term_clock_start();
    term_bell_start();
    return 1;
}
