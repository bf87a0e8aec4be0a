// sdl_keys.h -- host keys to BIOS key words.
//
// A BIOS key word is the key's scan code in the high byte and its
// character in the low one; a key that types no character gives its scan
// code alone (times 256). The scan code is the key's place on the
// keyboard; the character comes from the desktop's text input, with its
// layout and Shift, and the words of the keys that type nothing (the
// function, cursor and editing keys, Ctrl or Alt with a key) from the key
// events.

#pragma once

#include "backends/key_press.h"

#include <SDL.h>

#include <cstdint>

// The PC scan code of the key at a place of the keyboard, or 0 for a
// place the PC keyboard has no key at.
int sdl_scan_code(SDL_Scancode place);

// The BIOS word of the key at place (key: what the layout makes of it)
// pressed with the modifiers mod, KEY_TYPES or KEY_NOTHING.
int sdl_key_word(SDL_Scancode place, SDL_Keycode key, uint16_t mod);

// The BIOS words of the UTF-8 text a text input event brings, up to room
// of them: each character as key_char_words types it, the first with the
// scan code of the key pressed that typed it (0 when not known). Returns
// how many went into words.
int sdl_text_words(const char *text, int scan, uint16_t *words, int room);
