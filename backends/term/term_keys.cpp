// term_keys.cpp -- terminal keys to BIOS key words.

#include "backends/term/term_keys.h"
#include "backends/key_press.h"
#include "platform/key_words.h"

#include <curses.h>

struct TERM_KEY
{
    int key;       // as wgetch returns it
    uint16_t word; // the BIOS word
};

// The keys that type no character, and those whose terminal character is
// not the PC's: RETURN comes as CR or LF, Backspace as DEL or BS.
static const TERM_KEY KEYS[] = {
    {27, WORD_ESC},           {'\r', WORD_RETURN},   {'\n', WORD_RETURN},
    {KEY_ENTER, WORD_RETURN}, {127, WORD_BS},        {8, WORD_BS},
    {KEY_BACKSPACE, WORD_BS}, {'\t', WORD_TAB},      {KEY_BTAB, 0x0F00},
    {KEY_UP, WORD_UP},        {KEY_DOWN, WORD_DOWN}, {KEY_LEFT, WORD_LEFT},
    {KEY_RIGHT, WORD_RIGHT},  {KEY_DC, WORD_DEL},    {KEY_IC, 0x5200},
    {KEY_HOME, 0x4700},       {KEY_END, 0x4F00},     {KEY_PPAGE, 0x4900},
    {KEY_NPAGE, 0x5100},      {KEY_B2, 0x4C00},      {KEY_F(11), 0x8500},
    {KEY_F(12), 0x8600},
};

int term_key_word(int key)
{
    for (const TERM_KEY &k : KEYS)
    {
        if (k.key == key)
        {
            return k.word;
        }
    }
    // F1-F10 have the scan codes 3Bh-44h and no character.
    if (key >= KEY_F(1) && key <= KEY_F(10))
    {
        return (0x3B + key - KEY_F(1)) << 8;
    }
    if (key >= 0x20 && key <= 0x7E)
    {
        return key_word_of_char((unsigned char)key);
    }
    // Ctrl with a letter types codes 1-26 on the letter's key.
    if (key >= 1 && key <= 26)
    {
        return key_scan_of_char((unsigned char)('a' + key - 1)) << 8 | key;
    }
    return -1;
}

int term_key_words(int is_code, uint32_t key, uint16_t words[KEY_ASCII_MOST])
{
    if (!is_code && key >= 0x80)
    {
        return key_char_words(key, 0, words);
    }
    int word = term_key_word((int)key);
    if (word < 0)
    {
        return 0;
    }
    words[0] = (uint16_t)word;
    return 1;
}
