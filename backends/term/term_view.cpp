// term_view.cpp -- the screen drawn with ncurses: text, inverse, colours
// and quadrant blocks.

#include "backends/term/term_view.h"
#include "backends/frame_seen.h"
#include "platform/screen_text.h"
#include "backends/term/term_cells.h"

#include <clocale>
#include <cstring>
#include <curses.h>
#include <langinfo.h>

static const uint8_t (*glyph_table)[8];
static int unicode;
static int colours; // the terminal's, 0 without colours
static int bell_on = 1;

// What was drawn last, to draw again only when something changed.
static FRAME_SEEN shown;
static int shown_lines = -1;
static int shown_columns = -1;
static int pairs_rgb_set;
static uint32_t pairs_rgb[4];

// Colour pair 1 + 4 * foreground + background, by pixel values.
static short pair_of(int fg, int bg)
{
    return (short)(1 + 4 * fg + bg);
}

void view_start(const uint8_t (*glyphs)[8])
{
    glyph_table = glyphs;
    const char *codeset = nl_langinfo(CODESET);
    unicode = codeset && strcmp(codeset, "UTF-8") == 0;
    colours = 0;
    if (has_colors() && start_color() == OK)
    {
        colours = COLORS;
    }
    shown_lines = -1;
}

// The pairs for the four colours the pixel values show now.
static void set_pairs(const uint32_t rgb[4])
{
    if (colours < 8 ||
        (pairs_rgb_set && memcmp(pairs_rgb, rgb, sizeof pairs_rgb) == 0))
    {
        return;
    }
    int c[4];
    for (int v = 0; v < 4; v++)
    {
        c[v] = term_colour(rgb[v], colours);
    }
    for (int fg = 0; fg < 4; fg++)
    {
        for (int bg = 0; bg < 4; bg++)
        {
            init_extended_pair(pair_of(fg, bg), c[fg], c[bg]);
        }
    }
    memcpy(pairs_rgb, rgb, sizeof pairs_rgb);
    pairs_rgb_set = 1;
}

// Puts a Unicode character, or its stand-in where the locale has none,
// at (y, x).
static void put(int y, int x, uint32_t ch, attr_t attr, short pair)
{
    if (colours < 8)
    {
        pair = 0;
    }
    if (unicode || ch < 0x80)
    {
        wchar_t text[2] = {(wchar_t)ch, 0};
        cchar_t cc;
        setcchar(&cc, text, attr, pair, nullptr);
        mvadd_wch(y, x, &cc);
    }
    else
    {
        mvaddch(y, x, ' ' | attr | COLOR_PAIR(pair));
    }
}

static void put_line(int y, int x, int line, attr_t attr, short pair)
{
    if (unicode)
    {
        static const uint32_t LINES_UNICODE[7] = {
            0x20, 0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518,
        };
        put(y, x, LINES_UNICODE[line], attr, pair);
        return;
    }
    if (colours < 8)
    {
        pair = 0;
    }
    // Without Unicode, the terminal's own line set.
    chtype acs = ' ';
    switch (line)
    {
    case LINE_ACROSS:
        acs = ACS_HLINE;
        break;
    case LINE_DOWN:
        acs = ACS_VLINE;
        break;
    case LINE_TOP_LEFT:
        acs = ACS_ULCORNER;
        break;
    case LINE_TOP_RIGHT:
        acs = ACS_URCORNER;
        break;
    case LINE_BOTTOM_LEFT:
        acs = ACS_LLCORNER;
        break;
    case LINE_BOTTOM_RIGHT:
        acs = ACS_LRCORNER;
        break;
    default:
        break;
    }
    mvaddch(y, x, acs | attr | COLOR_PAIR(pair));
}

static void draw_text_cell(const SCREEN_CELL &c, int y, int x, int columns)
{
    TERM_TEXT t[2];
    term_text(c, columns, t);
    // A text cell is drawn in its colour on colour 0; an inverse one the
    // other way about, by the terminal's own inverse.
    short pair = pair_of(c.colour, 0);
    attr_t attr = c.inverse ? A_REVERSE : A_NORMAL;
    for (int k = 0; k < columns; k++)
    {
        if (t[k].line != LINE_NONE)
        {
            put_line(y, x + k, t[k].line, attr, pair);
        }
        else
        {
            put(y, x + k, (unsigned char)t[k].ch, attr, pair);
        }
    }
}

static void draw_picture_cell(int cx, int cy, int y, int x, int columns)
{
    int w = 8 / columns;
    for (int k = 0; k < columns; k++)
    {
        TERM_BLOCK b = term_block(cx * 8 + k * w, cy * 8, w, 8);
        if (colours < 8)
        {
            // No colours: whatever is not colour 0 shows inverse.
            uint8_t q = b.bg ? (uint8_t)(~b.quadrants & 15) : b.quadrants;
            if (b.fg == 0 && b.bg == 0)
            {
                q = 0;
            }
            put(y, x + k, term_quadrant_char(q), A_NORMAL, 0);
        }
        else if (unicode)
        {
            put(y, x + k, term_quadrant_char(b.quadrants), A_NORMAL,
                pair_of(b.fg, b.bg));
        }
        else
        {
            put(y, x + k, ' ', A_NORMAL, pair_of(b.bg, b.bg));
        }
    }
}

static void draw_status(int y, int x)
{
    if (y < LINES)
    {
        mvprintw(y, x, "Ctrl-G bell: %s", bell_on ? "on " : "off");
    }
}

void view_show(int force)
{
    int changed = frame_changed(shown);
    if (!changed && !force && LINES == shown_lines && COLS == shown_columns)
    {
        return;
    }
    shown_lines = LINES;
    shown_columns = COLS;
    erase();
    if (COLS < 40 || LINES < 25)
    {
        // Short lines, to be seen in a small terminal.
        mvprintw(0, 0, "The game needs");
        mvprintw(1, 0, "40x25 or more,");
        mvprintw(2, 0, "80x25 to show");
        mvprintw(3, 0, "it whole.");
        mvprintw(4, 0, "This is %dx%d.", COLS, LINES);
        refresh();
        return;
    }
    set_pairs(shown.rgb);
    int columns = COLS >= 80 ? 2 : 1;
    int left = (COLS - 40 * columns) / 2;
    int top = (LINES - 25) / 2;
    SCREEN_CELL cells[25][40];
    screen_text_cells(glyph_table, cells);
    for (int cy = 0; cy < 25; cy++)
    {
        for (int cx = 0; cx < 40; cx++)
        {
            int x = left + cx * columns;
            if (cells[cy][cx].glyph != 0)
            {
                draw_text_cell(cells[cy][cx], top + cy, x, columns);
            }
            else
            {
                draw_picture_cell(cx, cy, top + cy, x, columns);
            }
        }
    }
    draw_status(top + 25, left);
    refresh();
}

void view_bell_state(int on)
{
    bell_on = on;
    view_show(1);
}

void view_bell()
{
    beep();
}
