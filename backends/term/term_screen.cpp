// term_screen.cpp -- which view is up, its start and its end.

#include "backends/term/term_screen.h"
#include "backends/reading/reading.h"
#include "backends/term/term.h"
#include "backends/term/term_signals.h"
#include "backends/term/term_view.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

static int mode = -1;
// Where the reading's own terminal output goes (keypad mode, the bell).
static FILE *tty_out;
// The reading's modes, set again after the program was stopped (Ctrl-Z)
// and continued.
static struct termios reading_modes;

// The reading's modes and keypad mode, as at its start.
static void set_reading_modes()
{
    tcsetattr(0, TCSANOW, &reading_modes);
    char *keypad_on = tigetstr("smkx");
    if (tty_out && keypad_on && keypad_on != (char *)-1)
    {
        fputs(keypad_on, tty_out);
        fflush(tty_out);
    }
}

// A line of the reading on standard output, there at once for a screen
// reader.
static void write_line(const char *line)
{
    fputs(line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

// The reading's keys: ncurses decodes them, but its screen writes
// nowhere, so that only the reading's lines reach standard output; the
// terminal's modes are set here, and keypad mode, which makes the
// cursor keys send what the terminal's description says, is written to
// the terminal itself.
static int start_reading(const uint8_t (*glyphs)[8],
                         const struct termios &modes)
{
    FILE *nowhere = fopen("/dev/null", "w");
    const char *tty = ttyname(0);
    tty_out = isatty(1) ? stdout : tty ? fopen(tty, "w") : nullptr;
    term_restore_to(tty_out ? fileno(tty_out) : 1);
    // Nothing is drawn, so any terminal's description decodes the keys;
    // without one, that of the commonest kind.
    const char *type = getenv("TERM");
    if (!nowhere || !newterm(type && *type ? nullptr : "xterm", nowhere, stdin))
    {
        return -1;
    }
    reading_modes = modes;
    reading_modes.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
    reading_modes.c_iflag &= (tcflag_t) ~(ICRNL | IXON);
    reading_modes.c_cc[VMIN] = 1;
    reading_modes.c_cc[VTIME] = 0;
    keypad(stdscr, TRUE);
    set_reading_modes();
    term_add_restore("rmkx");
    reading_start(glyphs, write_line);
    dos_watch_opens(reading_opened);
    return 1;
}

static int start_picture(const uint8_t (*glyphs)[8])
{
    if (!isatty(1))
    {
        fprintf(stderr, "deportment-term: standard output is no terminal; "
                        "for lines of text, run with --read\n");
        return -2;
    }
    if (!newterm(nullptr, stdout, stdin))
    {
        return -1;
    }
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    term_add_restore("sgr0");
    term_add_restore("cnorm");
    term_add_restore("rmkx");
    term_add_restore("rmcup");
    view_start(glyphs);
    return 1;
}

int term_screen_start(int how, const uint8_t (*glyphs)[8],
                      const struct termios &modes)
{
    int started = how == TERM_PICTURE ? start_picture(glyphs)
                                      : start_reading(glyphs, modes);
    if (started > 0)
    {
        mode = how;
    }
    return started;
}

void term_screen_stop()
{
    if (mode == TERM_PICTURE)
    {
        endwin();
    }
    else if (mode == TERM_READING)
    {
        fflush(stdout);
        if (tty_out)
        {
            fflush(tty_out);
        }
        term_put_back(tty_out != nullptr);
    }
    mode = -1;
}

void term_show(int force)
{
    if (mode == TERM_PICTURE)
    {
        view_show(force);
    }
    else
    {
        reading_show();
    }
}

void term_ring()
{
    if (mode == TERM_PICTURE)
    {
        view_bell();
    }
    else if (tty_out)
    {
        char *bel = tigetstr("bel");
        if (bel && bel != (char *)-1)
        {
            fputs(bel, tty_out);
            fflush(tty_out);
        }
    }
}

void term_tell_bell(int on)
{
    if (mode == TERM_PICTURE)
    {
        view_bell_state(on);
    }
    else
    {
        reading_say(on ? "bell on" : "bell off");
    }
}

void term_resume()
{
    if (mode == TERM_READING)
    {
        set_reading_modes();
    }
}
