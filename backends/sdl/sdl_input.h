// sdl_input.h -- the desktop's keys to BIOS key words for the program.
//
// The main thread turns key presses and text input into key words
// (sdl_keys.h) and queues them; the program's polls take them into the
// BIOS buffer, which drops what it has no room for.

#pragma once

#include <SDL.h>

// Starts the text input that typed characters come by.
void input_start();

// The main thread: takes a key press or typed text; 1 when e was one.
int input_handle(const SDL_Event &e);

// The program's thread: moves the keys that have come into the BIOS
// buffer.
void input_take_keys();
