// sdl_backend.h -- the desktop backend's own controls, for its main, and
// the one thing its services share.

#pragma once

#include <SDL.h>

#include <atomic>

// Opens the window and readies the sound; 1, or -1 with no display to
// open on.
int sdl_start();

// Runs program on a thread of its own while this one serves the window:
// the window is drawn, and keys and the close button taken, whatever the
// program does, so drawing never holds up the clock the program reads.
// Ends the process when the program ends.
[[noreturn]] void sdl_run(void (*program)());

// Closes the window and the sound.
void sdl_stop();

// Tells the main thread of an event of a service's own from another
// thread; with told, only when the last one told has been taken (told
// is cleared by whoever takes it).
void sdl_tell_main(Uint32 type, std::atomic<int> *told);
