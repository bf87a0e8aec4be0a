// key_words.cpp -- the characters of the US keyboard by scan code.

#include "platform/key_words.h"

#include <cstring>

struct KEY_ROW
{
    const char *keys;    // what the row's keys type, left to right
    const char *shifted; // the same with Shift
    uint8_t scan;        // scan code of the row's first key
};

// The typewriter block's rows: each key's scan code is one more than the
// key to its left. The backslash key sits apart from its row.
static const KEY_ROW ROWS[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\", "|", 0x2B},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},
    {" ", " ", 0x39},
};

int key_scan_of_char(unsigned char c)
{
    if (c == 0)
    {
        return 0;
    }
    for (const KEY_ROW &r : ROWS)
    {
        const char *p = strchr(r.keys, c);
        if (p)
        {
            return r.scan + (int)(p - r.keys);
        }
        const char *q = strchr(r.shifted, c);
        if (q)
        {
            return r.scan + (int)(q - r.shifted);
        }
    }
    return 0;
}

uint16_t key_word_of_char(unsigned char c)
{
    return (uint16_t)(key_scan_of_char(c) << 8 | c);
}
