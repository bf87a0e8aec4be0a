// web_keys.h -- the browser's key events as BIOS key words.
//
// A keyboard event names the key's place (its code, "KeyA", "ArrowUp",
// "Numpad7") and what the layout makes of it (its key, "a", "A",
// "ArrowUp", "Dead"); the place gives the scan code and the key gives the
// character, as on the desktop, one beyond ASCII as its nearest ASCII
// letters.

#pragma once

#include "platform/key_words.h"

#include <cstdint>

// The modifiers of a key event, as the page passes them.
enum WEB_MODIFIER
{
    WEB_SHIFT = 1,
    WEB_CTRL = 2,
    WEB_ALT = 4,
    WEB_NUM_LOCK = 8,
    WEB_ALT_GRAPH = 16 // AltGr, which types characters
};

// The PC scan code of the key at a place (an event's code), 0 for a
// place the PC keyboard has no key at.
int web_scan_code(const char *code);

// The BIOS words of a key event into words, and how many: none when the
// PC gives none for it, two for a letter beyond ASCII that is typed as
// two ASCII letters.
int web_key_words(const char *code, const char *key, int modifiers,
                  uint16_t words[KEY_ASCII_MOST]);
