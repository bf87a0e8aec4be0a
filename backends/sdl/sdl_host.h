// sdl_host.h -- what the desktop backend asks of the operating system,
// one place for each: sdl_posix.cpp or sdl_windows.cpp, one built for
// each program.

#pragma once

#include <SDL.h>

#include <cstdint>

// 1 when there is a desktop to open a window on.
int host_has_desktop();

// Calls stop when the host asks the program to end by a stop signal
// (POSIX; stop runs in the signal handler).
void host_catch_stops(void (*stop)());

// Calls end_session when the player logs off or the machine shuts down
// with the window open (on Windows; a POSIX session sends a stop signal
// instead); the session ends when end_session returns.
void host_watch_window(SDL_Window *window, void (*end_session)());

// The wake-up that ends the program's sleeps early: made once; posted
// from any thread (once: several posts before a sleep end one sleep), or
// from a signal handler (which may leave a wake-up over); slept on until
// the monotonic clock reads until (ns) or a post.
void wake_start();
void wake_post();
void wake_post_from_signal();
void wake_sleep_until(int64_t until);

// Keeps the sound library from reporting on standard error what the
// game tells in a line of its own (a host without a sound card).
void host_quiet_sound();

// Parks the calling thread for good, while another ends the process.
[[noreturn]] void host_park();

// Tells the player that the window could not be opened, and how else to
// play.
void host_start_failed();

// Tells the player a line (a wrong argument): on standard error, and on
// Windows, where a program of the desktop has none to see, in a message
// box too.
void host_tell(const char *text);
