// sdl_windows.cpp -- the desktop backend's calls of the operating system
// on Windows.

#include "backends/host_clock.h"
#include "backends/sdl/sdl_host.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <windows.h>

int host_has_desktop()
{
    // A Windows session always has its desktop.
    return 1;
}

// A program of the Windows desktop is sent no stop signals: the end of
// the session comes to its window.
void host_catch_stops(void (*)())
{
}

// The end of the session is sent to the window itself, not posted to the
// queue that SDL reads, so the window's procedure is wrapped to see it.
static WNDPROC sdl_procedure;
static void (*on_end_session)();

static LRESULT CALLBACK watch_procedure(HWND window, UINT message, WPARAM w,
                                        LPARAM l)
{
    if (message == WM_ENDSESSION && w && on_end_session)
    {
        on_end_session();
        return 0;
    }
    return CallWindowProcW(sdl_procedure, window, message, w, l);
}

void host_watch_window(SDL_Window *window, void (*end_session)())
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_WINDOWS)
    {
        return;
    }
    on_end_session = end_session;
    sdl_procedure = (WNDPROC)SetWindowLongPtrW(
        info.info.win.window, GWLP_WNDPROC, (LONG_PTR)watch_procedure);
}

// An event that resets as a sleep takes it: several posts end one sleep.
static HANDLE wake;

void wake_start()
{
    wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

void wake_post()
{
    SetEvent(wake);
}

void wake_post_from_signal()
{
    SetEvent(wake);
}

void wake_sleep_until(int64_t until)
{
    // Whole milliseconds, rounded up so that the sleep never ends before
    // until; SDL has set the system's timer to a millisecond.
    int64_t left = until - host_now_ns();
    if (left > 0)
    {
        int64_t ms = (left + 999999) / 1000000;
        WaitForSingleObject(wake, ms < INFINITE ? (DWORD)ms : INFINITE - 1);
    }
}

// Windows's sound drivers report nothing on standard error.
void host_quiet_sound()
{
}

void host_park()
{
    for (;;)
    {
        Sleep(INFINITE);
    }
}

void host_tell(const char *text)
{
    fprintf(stderr, "%s\n", text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "deportment", text, nullptr);
}

void host_start_failed()
{
    char text[300];
    snprintf(text, sizeof text, "deportment could not open its window.\n\n%s",
             SDL_GetError());
    host_tell(text);
}
