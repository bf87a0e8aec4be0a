// term_keys.h -- keys as a terminal gives them (the key codes of ncurses'
// wgetch) to BIOS key words.

#pragma once

#include "platform/key_words.h"

#include <cstdint>

// Ctrl-G, the bell's own character, turns the terminal bell on and off;
// the program never sees it.
constexpr int TERM_BELL_KEY = 7;

// The BIOS key word of a key wgetch returned, or -1 for one the PC
// keyboard has no word for (a mouse event, a resize).
int term_key_word(int key);

// The BIOS words of what wget_wch gave: a key code (KEY_UP, KEY_F(1))
// when is_code, else a character, one beyond ASCII typed as its nearest
// ASCII letters. Returns how many went into words, 0 for none.
int term_key_words(int is_code, uint32_t key, uint16_t words[KEY_ASCII_MOST]);
