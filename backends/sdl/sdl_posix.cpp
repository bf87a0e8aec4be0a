// sdl_posix.cpp -- the desktop backend's calls of the operating system
// on POSIX.

#include "backends/sdl/sdl_host.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <semaphore.h>
#include <string>
#include <unistd.h>

int host_has_desktop()
{
    // A window needs an X11 or Wayland session; SDL would otherwise take
    // the console or an invisible screen.
    const char *x11 = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

static void (*on_stop)();

static void on_signal(int)
{
    on_stop();
}

void host_catch_stops(void (*stop)())
{
    on_stop = stop;
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);
}

void host_watch_window(SDL_Window *, void (*)())
{
}

// Posting a semaphore is allowed in a signal handler.
static sem_t wake;

void wake_start()
{
    sem_init(&wake, 0, 0);
}

void wake_post()
{
    int value = 0;
    if (sem_getvalue(&wake, &value) == 0 && value > 0)
    {
        return;
    }
    sem_post(&wake);
}

void wake_post_from_signal()
{
    sem_post(&wake);
}

void wake_sleep_until(int64_t until)
{
    struct timespec ts;
    ts.tv_sec = (time_t)(until / 1000000000);
    ts.tv_nsec = (long)(until % 1000000000);
    while (sem_clockwait(&wake, CLOCK_MONOTONIC, &ts) != 0 && errno == EINTR)
    {
    }
}

// libasound reports every step of a failed open on standard error, eight
// lines where the host has no sound card, and the game says it in one.
// Its messages are let go instead. The library is looked up, not linked:
// SDL loads it the same way, and gets this copy, handler and all, so it
// stays loaded. A host without it has nothing to quiet.
using ALSA_ERROR_HANDLER = void (*)(const char *, int, const char *, int,
                                    const char *, ...);

static void alsa_message(const char *, int, const char *, int, const char *,
                         ...)
{
}

void host_quiet_sound()
{
    void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
    {
        return;
    }
    auto set_handler = reinterpret_cast<int (*)(ALSA_ERROR_HANDLER)>(
        dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler)
    {
        set_handler(alsa_message);
    }
}

void host_park()
{
    for (;;)
    {
        pause();
    }
}

void host_start_failed()
{
    // The terminal game beside this program, or else the driver, so that
    // the line works as printed from a build as well as installed.
    char *base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    SDL_free(base);
    std::string term = dir + "deportment-term";
    if (access(term.c_str(), X_OK) == 0)
    {
        fprintf(stderr,
                "deportment: no display to open a window on; "
                "to play in a terminal, run: %s\n",
                term.c_str());
    }
    else
    {
        fprintf(stderr,
                "deportment: no display to open a window on; "
                "to play in a terminal, run: %s --interactive\n",
                (dir + "deportment-headless").c_str());
    }
}

void host_tell(const char *text)
{
    fprintf(stderr, "%s\n", text);
}
