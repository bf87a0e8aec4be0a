// key_words.h -- the BIOS key words of the PC keyboard.
//
// A key word is the key's scan code in the high byte and its character in
// the low one; a key that types no character gives its scan code alone
// (times 256). The scan codes are the keys' places on the keyboard, and
// a character's key is the one that types it on a US layout.

#pragma once

#include <cstdint>

// The words of the keys the program, its drivers and its tests name.
enum KEY_WORD
{
    WORD_ESC = 0x011B,
    WORD_BS = 0x0E08,
    WORD_TAB = 0x0F09,
    WORD_RETURN = 0x1C0D,
    WORD_SPACE = 0x3920,
    WORD_UP = 0x4800,
    WORD_LEFT = 0x4B00,
    WORD_RIGHT = 0x4D00,
    WORD_DOWN = 0x5000,
    WORD_DEL = 0x5300
};

// The scan code of the key that types the printable character c on a US
// keyboard, with or without Shift; 0 for a character no key types.
int key_scan_of_char(unsigned char c);

// The word of a printable character typed on a US keyboard (its scan
// code and the character); the character alone when no key types it.
uint16_t key_word_of_char(unsigned char c);

// The most keys one character beyond ASCII types ("..." for an ellipsis).
constexpr int KEY_ASCII_MOST = 3;

// What a character beyond ASCII (Unicode code point c, 0x80 or more) is
// typed as, the PC's keys having no such letters: a letter of Latin-1 or
// Latin Extended-A as its nearest ASCII letters ("e" for e-diaeresis,
// "AE" for the ligature, "ss" for sharp s), and common punctuation as its
// plain marks (curly quotes as ' and ", dashes as -, the ellipsis as
// "..."); "" for a character with no ASCII form.
const char *key_ascii_of(uint32_t c);

// The code point of the UTF-8 character at p, and p moved past it. A byte
// that starts no well-formed character is taken alone, as the Latin-1
// character it would be; the end of the text reads as 0, p staying.
uint32_t utf8_next(const char *&p);
