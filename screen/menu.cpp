// menu.cpp -- selection menus.

#include "screen/menu.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "screen/wnd.h"

// Lays out a list of choices in a window and moves a bar over it until a key settles the choice.
// Opening comes first, because it gives the window the height that bounds the item rows and marks
// the bar as still to be drawn. The choice then lives in the descriptor as a row and column, which
// the key loop changes and turns back into a number.
void menu_open(MENU &m, int initial)
{
    WND &w = *m.wnd;
    wnd_open(w);
    if (m.heading)
    {
        wnd_puts(w, m.heading);
    }
    for (int i = 0; i < w.height - m.first_row; i++)
    {
        wnd_puts_at(w, m.items[i], 0, m.first_row + i, ATTR_DEFAULT);
    }
    // With 3 columns and first_row 2, choice 7 gives row 7 / 3 + 2 = 4 and col 1; menu_run
    // reverses it as (4 - 2) * 3 + 1 = 7.
    m.row = (int16_t)(initial / m.columns + m.first_row);
    m.col = (int16_t)(initial % m.columns);
    m.redraw = 1;
}

static void bar(MENU &m)
{
    wnd_highlight(*m.wnd, m.col * m.col_width, m.row, m.col_width);
}

int menu_run(MENU &m)
{
    int last = m.wnd->height - 1;
    for (;;)
    {
        // Drawing a bar that is already up would remove it, so redraw is 1 only after an opening
        // or a move.
        if (m.redraw == 1)
        {
            bar(m);
            m.redraw = 0;
        }
        int k = kbd_get();
        int moved = 1;
        switch (k)
        {
        case ' ':
            bar(m);
            if (m.col < m.columns - 1)
            {
                m.col++;
            }
            else
            {
                m.col = 0;
                m.row = (int16_t)(m.row == last ? m.first_row : m.row + 1);
            }
            break;
        case KEY_UP:
            bar(m);
            m.row = (int16_t)(m.row == m.first_row ? last : m.row - 1);
            break;
        case KEY_DOWN:
            bar(m);
            m.row = (int16_t)(m.row == last ? m.first_row : m.row + 1);
            break;
        case KEY_RIGHT:
            bar(m);
            m.col = (int16_t)(m.col == m.columns - 1 ? 0 : m.col + 1);
            break;
        case KEY_LEFT:
            bar(m);
            m.col = (int16_t)(m.col == 0 ? m.columns - 1 : m.col - 1);
            break;
        default:
            moved = 0;
            break;
        }
        m.redraw = (int16_t)moved;
        // Only a capital S leaves, as Esc does.
        if (k == KEY_ESC || k == 'S')
        {
            return -1;
        }
        if (k == KEY_RETURN)
        {
            return (m.row - m.first_row) * m.columns + m.col;
        }
    }
}

void menu_close(MENU &m)
{
    wnd_close(*m.wnd);
}
