// term_backend.cpp -- the terminal machine: its polls, its clock, its
// keys, its bell, its signals and its end.
//
// One thread. Every wait of the program is a poll of the keyboard or the
// clock, so the polls are where it takes the terminal's keys, shows the
// frame and sleeps: on the terminal's input, until a key comes, the
// clock's count moves or a signal arrives. A stop signal (SIGINT and
// SIGQUIT from the keyboard's Ctrl-C and Ctrl-\, SIGTERM, SIGHUP when the
// terminal or its connection goes) and the input's end switch the machine
// off: the break handler saves as the game's Quit would, then the program
// ends. The terminal is put back on every exit, and after a crash signal
// before the crash goes on.

#include "platform/backend.h"
#include "backends/host_clock.h"
#include "backends/host_waits.h"
#include "platform/keyboard.h"
#include "platform/pit.h"
#include "platform/platform.h"
#include "backends/term/term.h"
#include "backends/term/term_keys.h"
#include "backends/term/term_read.h"
#include "backends/term/term_view.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <curses.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

static int mode = -1;
static const char *(*picture_namer)();
static HOST_CLOCK bios_clock;

// The machine switched off: a stop signal, or the terminal's input gone.
static volatile sig_atomic_t told_to_stop;
static int input_gone;
// Polls that found input to read and no key in it: a terminal at its
// end reads as nothing, again and again.
static int empty_reads;

// The bell: rung when the speaker starts after a rest, so that a tune
// rings once and not for every note.
constexpr int64_t BELL_REST_NS = 400000000;
static int bell_on = 1;
static int sounding;
static int64_t silent_since;

// How the terminal was before, and what puts it back from a signal
// handler, which may only write and set the modes.
static struct termios original_modes;
static int have_modes;
static char restore[256];
static size_t restore_length;
// Where the reading's own terminal output goes (keypad mode, the bell),
// and its descriptor for the signal handlers.
static FILE *tty_out;
static int restore_fd = 1;
// The reading's modes, set again after the program was stopped (Ctrl-Z)
// and continued.
static struct termios reading_modes;
static volatile sig_atomic_t continued;

// Appends a terminfo string to the one that restores the terminal.
static void add_restore(const char *capability)
{
    char *s = tigetstr(capability);
    if (!s || s == (char *)-1)
    {
        return;
    }
    size_t n = strlen(s);
    if (restore_length + n < sizeof restore)
    {
        memcpy(restore + restore_length, s, n);
        restore_length += n;
    }
}

static void on_stop_signal(int) { told_to_stop = 1; }

// Puts the terminal back from a signal handler: only writes and modes.
static void restore_from_handler()
{
    if (restore_length > 0)
    {
        ssize_t ignored = write(restore_fd, restore, restore_length);
        (void)ignored;
    }
    if (have_modes)
    {
        tcsetattr(0, TCSANOW, &original_modes);
    }
}

static void on_crash(int sig)
{
    restore_from_handler();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Ctrl-Z in the reading: the terminal as it was while the program is
// stopped, and the reading's modes again once it goes on.
static void on_suspend(int)
{
    int saved = errno;
    restore_from_handler();
    signal(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP); // stopped here until continued
    signal(SIGTSTP, on_suspend);
    continued = 1;
    errno = saved;
}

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

// Puts the terminal back as it was found.
static void stop_terminal()
{
    if (mode == TERM_PICTURE)
    {
        endwin();
    }
    else if (mode == TERM_READING)
    {
        fflush(stdout);
        if (tty_out && restore_length > 0)
        {
            fwrite(restore, 1, restore_length, tty_out);
            fflush(tty_out);
        }
        if (have_modes)
        {
            tcsetattr(0, TCSANOW, &original_modes);
        }
    }
    mode = -1;
}

static void show(int force)
{
    if (mode == TERM_PICTURE)
    {
        view_show(force);
    }
    else
    {
        read_show(picture_namer);
    }
}

static void toggle_bell()
{
    bell_on = !bell_on;
    if (mode == TERM_PICTURE)
    {
        view_bell_state(bell_on);
    }
    else
    {
        read_say(bell_on ? "bell on" : "bell off");
    }
}

// The keys that have come, into the BIOS buffer; 1 when any came. Keys
// the buffer has no room for wait in the terminal's input, as they wait
// in the keyboard's, rather than being dropped.
static int take_keys()
{
    int any = 0;
    for (;;)
    {
        if (keyboard_count() >= KEYBOARD_ROOM)
        {
            return any;
        }
        wint_t k;
        int got = wget_wch(stdscr, &k);
        if (got == ERR)
        {
            return any;
        }
        int is_code = got == KEY_CODE_YES;
        uint16_t words[KEY_ASCII_MOST];
        int n = term_key_words(is_code, (uint32_t)k, words);
        if (keyboard_count() + n > KEYBOARD_ROOM)
        {
            // A letter that types more keys than there is room for.
            unget_wch((wchar_t)k);
            return any;
        }
        any = 1;
        if (is_code && k == KEY_RESIZE)
        {
            show(1);
        }
        else if (!is_code && k == TERM_BELL_KEY)
        {
            toggle_bell();
        }
        else
        {
            for (int i = 0; i < n; i++)
            {
                keyboard_push(words[i]);
            }
        }
    }
}

// What has come since the last poll, and the frame shown.
static void take_news()
{
    if (told_to_stop || input_gone)
    {
        keyboard_switch_off();
    }
    if (continued)
    {
        continued = 0;
        if (mode == TERM_READING)
        {
            set_reading_modes();
        }
    }
    take_keys();
    show(0);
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
    if (told_to_stop || input_gone || keyboard_count() >= KEYBOARD_ROOM)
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
    if (take_keys())
    {
        empty_reads = 0;
    }
    else if (++empty_reads > 50)
    {
        input_gone = 1;
    }
}

// A key wait watches nothing else, so it may sleep long.
static HOST_WAITS waits = {take_news, sleep_until, host_now_ns, &bios_clock,
                           250000000, 0, 0, 0xFFFFFFFF};

void backend_keys_wanted() { host_keys_wanted(waits); }

uint32_t plat_ticks() { return host_ticks(waits); }

void backend_speaker_changed(int)
{
    int on = (pit_speaker.port61 & 3) == 3 && pit_speaker.divisor != 0;
    int64_t now = host_now_ns();
    if (on && !sounding && bell_on && now - silent_since >= BELL_REST_NS)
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
    if (!on && sounding)
    {
        silent_since = now;
    }
    sounding = on;
}

void plat_exit(int code)
{
    stop_terminal();
    exit(code);
}

void term_name_pictures(const char *(*namer)()) { picture_namer = namer; }

// The reading's keys: ncurses decodes them, but its screen writes
// nowhere, so that only the reading's lines reach standard output; the
// terminal's modes are set here, and keypad mode, which makes the
// cursor keys send what the terminal's description says, is written to
// the terminal itself.
static int start_reading(const uint8_t (*glyphs)[8])
{
    FILE *nowhere = fopen("/dev/null", "w");
    const char *tty = ttyname(0);
    tty_out = isatty(1) ? stdout : tty ? fopen(tty, "w") : nullptr;
    restore_fd = tty_out ? fileno(tty_out) : 1;
    // Nothing is drawn, so any terminal's description decodes the keys;
    // without one, that of the commonest kind.
    const char *type = getenv("TERM");
    if (!nowhere || !newterm(type && *type ? nullptr : "xterm", nowhere,
                             stdin))
    {
        return -1;
    }
    reading_modes = original_modes;
    reading_modes.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
    reading_modes.c_iflag &= (tcflag_t) ~(ICRNL | IXON);
    reading_modes.c_cc[VMIN] = 1;
    reading_modes.c_cc[VTIME] = 0;
    keypad(stdscr, TRUE);
    set_reading_modes();
    add_restore("rmkx");
    read_start(stdout, glyphs);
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
    add_restore("sgr0");
    add_restore("cnorm");
    add_restore("rmkx");
    add_restore("rmcup");
    view_start(glyphs);
    return 1;
}

int term_start(int how, const uint8_t (*glyphs)[8])
{
    if (!isatty(0))
    {
        fprintf(stderr, "deportment-term: the keys must come from a "
                        "terminal\n");
        return -1;
    }
    have_modes = tcgetattr(0, &original_modes) == 0;
    // The characters the terminal takes, from the locale; the rest of the
    // locale stays the C one the program was written for.
    setlocale(LC_CTYPE, "");
    int started =
        how == TERM_PICTURE ? start_picture(glyphs) : start_reading(glyphs);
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
    mode = how;
    nodelay(stdscr, TRUE);
    // Esc alone is told from the start of a key's sequence by a short
    // wait for the rest.
    set_escdelay(100);

    struct sigaction stop = {};
    stop.sa_handler = on_stop_signal;
    sigemptyset(&stop.sa_mask);
    // No SA_RESTART: a stop signal ends the sleep it interrupts.
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGHUP, &stop, nullptr);
    // Ctrl-\ is a player's key like Ctrl-C, and saves as it does.
    sigaction(SIGQUIT, &stop, nullptr);
    signal(SIGPIPE, SIG_IGN);
    static const int CRASHES[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
    // On a stack of their own, so that a stack overflow still puts the
    // terminal back.
    static char crash_stack[65536];
    stack_t alternate = {};
    alternate.ss_sp = crash_stack;
    alternate.ss_size = sizeof crash_stack;
    sigaltstack(&alternate, nullptr);
    struct sigaction crash = {};
    crash.sa_handler = on_crash;
    crash.sa_flags = SA_ONSTACK;
    sigemptyset(&crash.sa_mask);
    for (int sig : CRASHES)
    {
        sigaction(sig, &crash, nullptr);
    }
    if (how == TERM_READING)
    {
        signal(SIGTSTP, on_suspend);
    }

    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    host_clock_start(bios_clock, host_now_ns(),
                     local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    silent_since = host_now_ns() - BELL_REST_NS;
    return 1;
}
