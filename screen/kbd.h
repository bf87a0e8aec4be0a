// kbd.h -- keys from the BIOS keyboard buffer.
//
// A key code is 16 bits: a key that gives a character returns that
// character (1-255, high byte 0); any other key its scan code * 256.

#pragma once

#include "platform/key_words.h"

#include <cstdint>

enum KEY_CODE
{
    KEY_BS = WORD_BS & 0xFF,
    KEY_RETURN = WORD_RETURN & 0xFF,
    KEY_ESC = WORD_ESC & 0xFF,
    KEY_UP = WORD_UP,
    KEY_DOWN = WORD_DOWN,
    KEY_LEFT = WORD_LEFT,
    KEY_RIGHT = WORD_RIGHT,
    KEY_DEL = WORD_DEL
};

// Waits for a key and takes it.
int kbd_get();

// Takes a key if one is waiting; -1 at once if none is.
int kbd_poll();

// 1 if a key is waiting, else 0; the key stays in the buffer.
int kbd_hit();

// Forgets the keys typed ahead; callers flush before a wait that earlier
// keys must not answer.
void kbd_flush();
