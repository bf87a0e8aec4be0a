// term_signals.cpp -- the stop, crash and suspend signals, and the
// terminal put back from them.

#include "backends/term/term_signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <term.h>
#include <unistd.h>

// The machine switched off by a stop signal.
static volatile sig_atomic_t told_to_stop;
// The reading's modes are to be set again: the program was stopped
// (Ctrl-Z) and continued.
static volatile sig_atomic_t continued;

// How the terminal was before, and what puts it back.
static struct termios original_modes;
static int have_modes;
static char restore[256];
static size_t restore_length;
static int restore_fd = 1;

const struct termios &term_keep_modes()
{
    have_modes = tcgetattr(0, &original_modes) == 0;
    return original_modes;
}

void term_add_restore(const char *capability)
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

void term_restore_to(int fd)
{
    restore_fd = fd;
}

// Only writes and modes, as a signal handler may.
void term_put_back(int strings)
{
    if (strings && restore_length > 0)
    {
        ssize_t ignored = write(restore_fd, restore, restore_length);
        (void)ignored;
    }
    if (have_modes)
    {
        tcsetattr(0, TCSANOW, &original_modes);
    }
}

static void on_stop_signal(int)
{
    told_to_stop = 1;
}

static void on_crash(int sig)
{
    term_put_back(1);
    signal(sig, SIG_DFL);
    raise(sig);
}

// Ctrl-Z in the reading: the terminal as it was while the program is
// stopped, and the reading's modes again once it goes on.
static void on_suspend(int)
{
    int saved = errno;
    term_put_back(1);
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

void term_signals_start(int reading)
{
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
    if (reading)
    {
        signal(SIGTSTP, on_suspend);
    }
}

int term_stop_told()
{
    return told_to_stop;
}

int term_take_continued()
{
    if (!continued)
    {
        return 0;
    }
    continued = 0;
    return 1;
}
