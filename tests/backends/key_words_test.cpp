// key_words_test.cpp -- characters beyond ASCII as the keys they type,
// and text read as UTF-8, for every host's typing.
#include "backends/key_press.h"
#include "platform/key_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Tables of cases check three steps between typed text and BIOS key words, each by itself: bytes
// to code points, a code point to its ASCII spelling, and a character with a scan code to key
// words. The tests share no state, so a failure points at one step.
TEST(KeyWords, LettersBeyondAsciiAsTheirNearestAscii)
{
    struct
    {
        uint32_t c;
        // One character may need several, as 0xC6 gives "AE"; one with no spelling gives an empty
        // string, not null, which EXPECT_STREQ would tell apart.
        const char *ascii;
    } cases[] = {
        {0xEB, "e"},
        {0xE9, "e"},
        {0xC6, "AE"},
        {0xE6, "ae"},
        {0xF8, "o"},
        {0xD8, "O"},
        {0xDF, "ss"},
        {0xF1, "n"},
        {0xC7, "C"},
        {0xFF, "y"},
        {0xDE, "TH"},
        {0x141, "L"},
        {0x142, "l"},
        {0x152, "OE"},
        {0x153, "oe"},
        {0x11F, "g"},
        {0x130, "I"},
        {0x131, "i"},
        {0x160, "S"},
        {0x17D, "Z"},
        {0x17F, "s"},
        {0xA0, " "},
        {0xBF, "?"},
        {0x2019, "'"},
        {0x2018, "'"},
        {0x201C, "\""},
        {0x201D, "\""},
        {0x2013, "-"},
        {0x2014, "-"},
        {0x2026, "..."},
        {0xAB, "\""},
        {0xD7, "x"},
        // No ASCII form: beyond the tables, or a sign with none.
        {0x180, ""},
        {0x9F, ""},
        {0x20AC, ""},
        {0x65E5, ""},
        {0x1F600, ""},
        {0xA9, ""},
    };
    for (const auto &c : cases)
    {
        EXPECT_STREQ(key_ascii_of(c.c), c.ascii) << std::hex << c.c;
    }
}

TEST(KeyWords, TextIsReadAsUtf8)
{
    struct
    {
        const char *name;
        const char *text;
        // Bytes that form no valid sequence come back one by one as their own values, so Latin-1
        // text still reads: 0xEB alone is 0xEB, while C3 AB also gives 0xEB by decoding.
        std::vector<uint32_t> read;
    } cases[] = {
        {"ASCII and two-byte letters",
         "Zo\xc3\xab \xc3\x86",
         {'Z', 'o', 0xEB, ' ', 0xC6}},
        {"three and four bytes",
         "\xe2\x80\xa6\xf0\x9f\x98\x80",
         {0x2026, 0x1F600}},
        {"a Latin-1 byte alone", "Zo\xeb", {'Z', 'o', 0xEB}},
        {"a character cut short", "\xe2\x80Z", {0xE2, 0x80, 'Z'}},
        {"a longer form than needed", "\xc0\xaf", {0xC0, 0xAF}},
        {"a surrogate", "\xed\xa0\x80", {0xED, 0xA0, 0x80}},
        {"beyond Unicode", "\xf4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> read;
        const char *p = c.text;
        // utf8_next moves p past what it read and gives 0 at the end of the text, which ends the
        // loop.
        for (uint32_t u; (u = utf8_next(p)) != 0;)
        {
            read.push_back(u);
        }
        EXPECT_EQ(read, c.read);
        // The terminator itself must not be stepped over, or a further call would read past the
        // text.
        EXPECT_EQ(*p, '\0');
    }
}

TEST(KeyWords, ACharacterTypesTheKeysOfItsAscii)
{
    struct
    {
        const char *name;
        uint32_t c;
        // The scan code of the key pressed, or 0 to have the character's US key looked up.
        int scan;
        // Scan code in the high byte, ASCII in the low: 'a' (0x61) on key 0x10 is 0x1061. With
        // several letters only the first takes the given scan code, so 0xC6 on 0x28 gives 0x2841,
        // then 'E' on its US key, 0x1245.
        std::vector<uint16_t> words;
    } cases[] = {
        {"ASCII as it is", 'a', 0x10, {0x1061}},
        {"ASCII on its US key", 'A', 0, {0x1E41}},
        {"a letter on the key that typed it", 0xEB, 0x27, {0x2765}},
        {"a letter on its US key", 0xEB, 0, {0x1265}},
        {"two letters, the second on its own key",
         0xC6,
         0x28,
         {0x2841, 0x1245}},
        {"the ellipsis", 0x2026, 0, {0x342E, 0x342E, 0x342E}},
        {"no ASCII form", 0x65E5, 0x10, {}},
        {"a control character", 0x1B, 0, {}},
        {"DEL", 0x7F, 0, {}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        uint16_t words[KEY_ASCII_MOST];
        int n = key_char_words(c.c, c.scan, words);
        // The count returned bounds the copy; 0 gives an empty list, for characters that type
        // nothing.
        EXPECT_EQ(std::vector<uint16_t>(words, words + n), c.words);
    }
}
