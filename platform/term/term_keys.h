// term_keys.h -- keys as a terminal gives them (the key codes of ncurses'
// wgetch) to BIOS key words.

#pragma once

#include <cstdint>

// Ctrl-G, the bell's own character, turns the terminal bell on and off;
// the program never sees it.
constexpr int TERM_BELL_KEY = 7;

// The BIOS key word of a key wgetch returned, or -1 for one the PC
// keyboard has no word for (a mouse event, a resize).
int term_key_word(int key);
