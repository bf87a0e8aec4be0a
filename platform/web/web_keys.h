// web_keys.h -- the browser's key events as BIOS key words.
//
// A keyboard event names the key's place (its code, "KeyA", "ArrowUp",
// "Numpad7") and what the layout makes of it (its key, "a", "A",
// "ArrowUp", "Dead"); the place gives the scan code and the key gives the
// character, as on the desktop.

#pragma once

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

// The BIOS word of a key event, or -1 when the PC gives none for it.
int web_key_word(const char *code, const char *key, int modifiers);
