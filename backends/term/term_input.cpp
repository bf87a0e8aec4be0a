// term_input.cpp -- the keys ncurses decodes, as BIOS key words.

#include "backends/term/term_input.h"
#include "backends/term/term_bell.h"
#include "backends/term/term_keys.h"
#include "backends/term/term_screen.h"
#include "platform/keyboard.h"

#include <cstdint>
#include <curses.h>

void term_input_start()
{
    nodelay(stdscr, TRUE);
    set_escdelay(100);
}

// Keys the buffer has no room for wait in the terminal's input, as they
// wait in the keyboard's, rather than being dropped.
int term_take_keys()
{
    int any = 0;
    for (;;)
    {
        if (keyboard_count() >= KEYBOARD_ROOM)
        {
            return any;
        }
        wint_t k;
        int got = wget_wch(stdscr, &k);
        if (got == ERR)
        {
            return any;
        }
        int is_code = got == KEY_CODE_YES;
        uint16_t words[KEY_ASCII_MOST];
        int n = term_key_words(is_code, (uint32_t)k, words);
        if (keyboard_count() + n > KEYBOARD_ROOM)
        {
            // A letter that types more keys than there is room for.
            unget_wch((wchar_t)k);
            return any;
        }
        any = 1;
        if (is_code && k == KEY_RESIZE)
        {
            term_show(1);
        }
        else if (!is_code && k == TERM_BELL_KEY)
        {
            term_bell_toggle();
        }
        else
        {
            for (int i = 0; i < n; i++)
            {
                keyboard_push(words[i]);
            }
        }
    }
}
