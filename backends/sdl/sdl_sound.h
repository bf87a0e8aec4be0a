// sdl_sound.h -- the PC speaker through the sound card.
//
// The program's port writes go, each with the time it was made, to the
// sound card's thread, which makes the square wave from them
// (speaker.h). The card is opened when the speaker first sounds and
// closed once it has been settled a while. Without a sound card the game
// plays silently.

#pragma once

#include <SDL.h>

// Readies the sound, if the host has any; called once at the start.
void sound_start();

// Takes the main thread's event of the sound; 1 when e was it.
int sound_handle(const SDL_Event &e);

// Closes the sound card.
void sound_stop();
