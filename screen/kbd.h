// kbd.h -- keys from the BIOS keyboard buffer.
//
// A key code is 16 bits: a key that gives a character returns that
// character (1-255, high byte 0); any other key its scan code * 256.

#pragma once

#include <cstdint>

enum KEY_CODE
{
    KEY_BS = 8,
    KEY_RETURN = 13,
    KEY_ESC = 27,
    KEY_UP = 0x4800,
    KEY_DOWN = 0x5000,
    KEY_LEFT = 0x4B00,
    KEY_RIGHT = 0x4D00,
    KEY_DEL = 0x5300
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
