// sdl_backend.h -- the desktop backend's own controls, for its main.

#pragma once

// Opens the window and the audio; 1, or -1 with no display to open on.
int sdl_start();

// Closes the window and the audio.
void sdl_stop();
