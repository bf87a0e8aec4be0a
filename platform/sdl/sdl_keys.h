// sdl_keys.h -- host keys to BIOS key words.
//
// Characters come from the desktop's text input, with its layout and
// Shift; the keys that type nothing (RETURN, Esc, Backspace, the cursor
// keys, Del) from the key events.

#pragma once

#include <SDL.h>

#include <cstdint>

// The BIOS word of a key that types no character, or -1 when the game
// has no use for it (or it types a character, which text input gives:
// the keypad types its digits while Num Lock is on).
int sdl_key_word(SDL_Keycode key, int num_lock);

// The BIOS word of a typed character, or -1 outside 0x20-0x7E.
int sdl_char_word(unsigned char c);
