// key_press.cpp -- a key pressed on the host, as the BIOS words it.

#include "backends/key_press.h"
#include "platform/key_words.h"

// The cursor and editing block, alone and with Ctrl; 0 for none.
struct CURSOR_KEY
{
    uint8_t scan;
    uint8_t with_ctrl;
};

static const CURSOR_KEY CURSOR_KEYS[] = {
    {0x47, 0x77}, // Home
    {0x48, 0},    // Up
    {0x49, 0x84}, // PgUp
    {0x4B, 0x73}, // Left
    {0x4D, 0x74}, // Right
    {0x4F, 0x75}, // End
    {0x50, 0},    // Down
    {0x51, 0x76}, // PgDn
    {0x52, 0},    // Ins
    {0x53, 0},    // Del
};

static int cursor_word(int scan, int ctrl)
{
    for (const CURSOR_KEY &k : CURSOR_KEYS)
    {
        if (k.scan == scan)
        {
            if (!ctrl)
            {
                return scan << 8;
            }
            return k.with_ctrl ? k.with_ctrl << 8 : KEY_NOTHING;
        }
    }
    return KEY_NOTHING;
}

int key_press_word(const KEY_PRESS &k)
{
    int scan = k.scan;
    int shift = k.shift;
    int ctrl = k.ctrl;
    int alt = k.alt;
    if (scan == 0)
    {
        return KEY_NOTHING;
    }
    if (scan >= 0x3B && scan <= 0x44)
    {
        // F1-F10, and with Shift, Ctrl or Alt each a row of its own.
        int n = scan - 0x3B;
        int row = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
        return (row + n) << 8;
    }
    if (scan == 0x57 || scan == 0x58)
    {
        return KEY_NOTHING; // F11 and F12 came after the BIOS's service
    }
    if (k.keypad == KEYPAD_DIGIT)
    {
        // Num Lock makes the keypad type digits; Shift turns it back.
        int num = k.num_lock != 0;
        if (num != shift && !ctrl && !alt)
        {
            return KEY_TYPES;
        }
        return cursor_word(scan, ctrl);
    }
    if (k.keypad == KEYPAD_FIVE)
    {
        return k.num_lock && !shift ? KEY_TYPES : KEY_NOTHING;
    }
    if (scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E)
    {
        return cursor_word(scan, ctrl);
    }
    switch (scan)
    {
    case 0x01:
        return WORD_ESC;
    case 0x0E:
        return ctrl ? 0x0E7F : WORD_BS;
    case 0x0F:
        return shift ? 0x0F00 : WORD_TAB;
    case 0x1C:
        return ctrl ? 0x1C0A : WORD_RETURN;
    default:
        break;
    }
    if (alt)
    {
        // Alt with a letter gives its scan code; with the top row, a code
        // of its own; with anything else, nothing.
        if (k.letter)
        {
            return scan << 8;
        }
        if (scan >= 0x02 && scan <= 0x0D)
        {
            return (scan - 0x02 + 0x78) << 8;
        }
        return KEY_NOTHING;
    }
    if (ctrl)
    {
        // Ctrl with a letter types its control character; a few other
        // keys have one too.
        if (k.letter)
        {
            return scan << 8 | (k.letter - 'a' + 1);
        }
        switch (scan)
        {
        case 0x03:
            return 0x0300; // Ctrl+2, the NUL character
        case 0x07:
            return 0x071E;
        case 0x0C:
            return 0x0C1F;
        case 0x1A:
            return 0x1A1B;
        case 0x1B:
            return 0x1B1D;
        case 0x2B:
            return 0x2B1C;
        default:
            return KEY_NOTHING;
        }
    }
    return KEY_TYPES;
}

int key_char_word(unsigned char c, int scan)
{
    if (c < 0x20 || c > 0x7E)
    {
        return -1;
    }
    if (scan == 0)
    {
        scan = key_scan_of_char(c);
    }
    return scan << 8 | c;
}

int key_char_words(uint32_t c, int scan, uint16_t words[KEY_ASCII_MOST])
{
    if (c < 0x80)
    {
        int w = key_char_word((unsigned char)c, scan);
        if (w < 0)
        {
            return 0;
        }
        words[0] = (uint16_t)w;
        return 1;
    }
    int n = 0;
    for (const char *a = key_ascii_of(c); *a && n < KEY_ASCII_MOST; a++)
    {
        words[n] =
            (uint16_t)key_char_word((unsigned char)*a, n == 0 ? scan : 0);
        n++;
    }
    return n;
}
