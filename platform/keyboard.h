// keyboard.h -- the BIOS keyboard buffer, filled by a backend.
//
// The buffer is the BIOS's ring of 16 words, of which 15 can be used; a
// key pushed into a full buffer is dropped. plat_key_test asks the
// backend for keys (backend_keys_wanted) whenever it finds the buffer
// empty. Not for the game: only platform/, backends/, tools/ and tests/
// include this header.

#pragma once

#include <cstdint>

// The words the buffer holds at most.
constexpr int KEYBOARD_ROOM = 15;

// Puts a key word into the buffer; 1, or 0 when the buffer is full.
int keyboard_push(uint16_t key);

// The keys waiting in the buffer.
int keyboard_count();

// The Ctrl-Break handler the program has set, or null; a backend calls
// it when the machine is about to be switched off.
extern void (*keyboard_break_handler)();

// The machine switched off, from a backend's poll: the break handler is
// called (it saves and ends the program), or, with none, the program
// ends. Called again from the handler's own polls, it returns.
void keyboard_switch_off();

// An empty buffer and no break handler, as at power-on.
void keyboard_reset();
