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

// Latin-1 from A0h and Latin Extended-A, to FFh and 17Fh, 8 a row.
// clang-format off
static const char *const LATIN[0x180 - 0xA0] = {
    // A0h: the no-break space, and the marks of Latin-1.
    " ",  "!",  "c",  "",   "",   "",   "|",  "",
    "\"", "",   "a",  "\"", "",   "",   "",   "-",
    "",   "",   "2",  "3",  "'",  "u",  "",   ".",
    ",",  "1",  "o",  "\"", "",   "",   "",   "?",
    // C0h: the capitals.
    "A",  "A",  "A",  "A",  "A",  "A",  "AE", "C",
    "E",  "E",  "E",  "E",  "I",  "I",  "I",  "I",
    "D",  "N",  "O",  "O",  "O",  "O",  "O",  "x",
    "O",  "U",  "U",  "U",  "U",  "Y",  "TH", "ss",
    // E0h: the small letters.
    "a",  "a",  "a",  "a",  "a",  "a",  "ae", "c",
    "e",  "e",  "e",  "e",  "i",  "i",  "i",  "i",
    "d",  "n",  "o",  "o",  "o",  "o",  "o",  "/",
    "o",  "u",  "u",  "u",  "u",  "y",  "th", "y",
    // 100h: Latin Extended-A, mostly a capital and its small letter.
    "A",  "a",  "A",  "a",  "A",  "a",  "C",  "c",
    "C",  "c",  "C",  "c",  "C",  "c",  "D",  "d",
    "D",  "d",  "E",  "e",  "E",  "e",  "E",  "e",
    "E",  "e",  "E",  "e",  "G",  "g",  "G",  "g",
    "G",  "g",  "G",  "g",  "H",  "h",  "H",  "h",
    "I",  "i",  "I",  "i",  "I",  "i",  "I",  "i",
    "I",  "i",  "IJ", "ij", "J",  "j",  "K",  "k",
    "k",  "L",  "l",  "L",  "l",  "L",  "l",  "L",
    "l",  "L",  "l",  "N",  "n",  "N",  "n",  "N",
    "n",  "'n", "N",  "n",  "O",  "o",  "O",  "o",
    "O",  "o",  "OE", "oe", "R",  "r",  "R",  "r",
    "R",  "r",  "S",  "s",  "S",  "s",  "S",  "s",
    "S",  "s",  "T",  "t",  "T",  "t",  "T",  "t",
    "U",  "u",  "U",  "u",  "U",  "u",  "U",  "u",
    "U",  "u",  "U",  "u",  "W",  "w",  "Y",  "y",
    "Y",  "Z",  "z",  "Z",  "z",  "Z",  "z",  "s",
};
// clang-format on

struct MARK
{
    uint32_t c;
    const char *ascii;
};

// The punctuation of running text beyond Latin-1.
static const MARK MARKS[] = {
    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"},   {0x2013, "-"},
    {0x2014, "-"},  {0x2015, "-"},  {0x2018, "'"},   {0x2019, "'"},
    {0x201A, ","},  {0x201B, "'"},  {0x201C, "\""},  {0x201D, "\""},
    {0x201E, "\""}, {0x201F, "\""}, {0x2026, "..."}, {0x2032, "'"},
    {0x2033, "\""}, {0x2039, "<"},  {0x203A, ">"},
};

const char *key_ascii_of(uint32_t c)
{
    if (c >= 0xA0 && c < 0x180)
    {
        return LATIN[c - 0xA0];
    }
    for (const MARK &m : MARKS)
    {
        if (m.c == c)
        {
            return m.ascii;
        }
    }
    return "";
}

uint32_t utf8_next(const char *&p)
{
    const unsigned char *s = (const unsigned char *)p;
    if (s[0] == 0)
    {
        return 0;
    }
    // The continuation bytes a lead byte wants, and the least code point
    // that needs that many (a longer form than needed is no character).
    int more = s[0] >= 0xF0 && s[0] <= 0xF4  ? 3
               : s[0] >= 0xE0 && s[0] < 0xF0 ? 2
               : s[0] >= 0xC2 && s[0] < 0xE0 ? 1
                                             : 0;
    static const uint32_t LEAST[4] = {0, 0x80, 0x800, 0x10000};
    uint32_t c = more ? s[0] & (0x3F >> more) : s[0];
    for (int i = 1; i <= more; i++)
    {
        if ((s[i] & 0xC0) != 0x80)
        {
            p++;
            return s[0];
        }
        c = c << 6 | (s[i] & 0x3F);
    }
    if (c < LEAST[more] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
    {
        p++;
        return s[0];
    }
    p += more + 1;
    return c;
}
