// key_press.h -- a key pressed on the host, as the BIOS words it.
//
// A backend names the key by its place on the PC keyboard (its scan code)
// and says what else it knows: the letter the layout puts on it, the
// modifiers held, and whether it is a keypad key. The words of keys that
// type nothing (function, cursor and editing keys, Ctrl or Alt with a
// key) come from here; a key that types a character leaves the word to
// the character the host's layout makes of it (key_char_word).

#pragma once

#include "platform/key_words.h"

#include <cstdint>

// What key_press_word gives for a key that types a character: the word
// comes with the character.
constexpr int KEY_TYPES = -1;

// What key_press_word gives for a key the PC gives nothing for: no word,
// and whatever character comes with it is not taken.
constexpr int KEY_NOTHING = -2;

// Keypad keys that double cursor keys read otherwise than those.
enum KEYPAD_KIND
{
    KEYPAD_NONE,
    KEYPAD_DIGIT, // 0-9 and the point: digits with Num Lock, cursor keys
    KEYPAD_FIVE   // 5: a digit with Num Lock, else nothing
};

struct KEY_PRESS
{
    int scan;   // PC scan code of the key's place, 0 for none
    int letter; // 'a'-'z' the layout puts on the key, else 0
    int shift, ctrl, alt, num_lock; // 1 while held or on; alt is the left
                                    // Alt, the right being AltGr
    KEYPAD_KIND keypad;
};

// The BIOS word of the key, KEY_TYPES or KEY_NOTHING.
int key_press_word(const KEY_PRESS &k);

// The BIOS word of a typed character, with the scan code of the key that
// typed it (0 when not known: then that of its place on a US keyboard),
// or -1 outside 0x20-0x7E.
int key_char_word(unsigned char c, int scan);

// The BIOS words of a typed character given by its Unicode code point c:
// a printable ASCII one as key_char_word gives it; one beyond ASCII as
// the keys of what key_ascii_of makes of it, two for a letter that
// becomes two. The first comes with scan as key_char_word's does, the
// others with their keys' on a US keyboard. Returns how many went into
// words: 0 for a character that types nothing.
int key_char_words(uint32_t c, int scan, uint16_t words[KEY_ASCII_MOST]);
