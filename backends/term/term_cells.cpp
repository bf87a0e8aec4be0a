// term_cells.cpp -- terminal colours, text and blocks for the frame.

#include "backends/term/term_cells.h"
#include "platform/cga.h"

// The eight colours of a terminal and their bright forms, as most
// terminals show them by default: the CGA's sixteen in ANSI order (red
// is 1 and blue 4), the dark yellow being the CGA's brown.
static const uint32_t ANSI_RGB[16] = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
    0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
    0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

// The levels of each gun in the 6x6x6 cube of a 256-colour terminal.
static const int CUBE_LEVELS[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

static int distance(uint32_t a, uint32_t b)
{
    int dr = (int)((a >> 16) & 0xFF) - (int)((b >> 16) & 0xFF);
    int dg = (int)((a >> 8) & 0xFF) - (int)((b >> 8) & 0xFF);
    int db = (int)(a & 0xFF) - (int)(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// The colour of index i of a 256-colour terminal, from 16 on.
static uint32_t xterm_rgb(int i)
{
    if (i >= 232)
    {
        uint32_t level = (uint32_t)(8 + 10 * (i - 232));
        return level << 16 | level << 8 | level;
    }
    int c = i - 16;
    return (uint32_t)(CUBE_LEVELS[c / 36] << 16 | CUBE_LEVELS[c / 6 % 6] << 8 |
                      CUBE_LEVELS[c % 6]);
}

int term_colour(uint32_t rgb, int colours)
{
    if (colours >= TERM_DIRECT_COLOURS)
    {
        return (int)(rgb & 0xFFFFFF);
    }
    int first = 0;
    int last = -1;
    if (colours >= 256)
    {
        first = 16;
        last = 255;
    }
    else if (colours >= 16)
    {
        last = 15;
    }
    else if (colours >= 8)
    {
        last = 7;
    }
    int best = -1;
    int best_distance = 0;
    for (int i = first; i <= last; i++)
    {
        uint32_t c = colours >= 256 ? xterm_rgb(i) : ANSI_RGB[i];
        int d = distance(rgb, c);
        if (best < 0 || d < best_distance)
        {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

void term_text(const SCREEN_CELL &c, int columns, TERM_TEXT out[2])
{
    // The frame's lines run through the middle of the cell, so that the
    // across pieces reach the right neighbour and the corners at the
    // left of a box reach along it.
    static const struct
    {
        uint8_t first;
        uint8_t second;
    } PIECES[6] = {
        {LINE_TOP_LEFT, LINE_ACROSS},    // 0x81
        {LINE_ACROSS, LINE_ACROSS},      // 0x82
        {LINE_TOP_RIGHT, LINE_NONE},     // 0x83
        {LINE_DOWN, LINE_NONE},          // 0x84
        {LINE_BOTTOM_RIGHT, LINE_NONE},  // 0x85
        {LINE_BOTTOM_LEFT, LINE_ACROSS}, // 0x86
    };
    out[0] = {c.ch, LINE_NONE};
    out[1] = {' ', LINE_NONE};
    if (c.glyph >= 0x81 && c.glyph <= 0x86)
    {
        out[0].line = PIECES[c.glyph - 0x81].first;
        out[1].line = PIECES[c.glyph - 0x81].second;
    }
    if (columns < 2)
    {
        out[1] = out[0];
    }
}

TERM_BLOCK term_block(int x, int y, int w, int h)
{
    int value[4];
    for (int q = 0; q < 4; q++)
    {
        int counts[4] = {};
        int x0 = x + (q & 1) * (w / 2);
        int y0 = y + (q >> 1) * (h / 2);
        for (int j = y0; j < y0 + h / 2; j++)
        {
            for (int i = x0; i < x0 + w / 2; i++)
            {
                counts[cga_pixel(i, j)]++;
            }
        }
        int best = 0;
        for (int v = 1; v < 4; v++)
        {
            if (counts[v] >= counts[best])
            {
                best = v;
            }
        }
        value[q] = best;
    }
    int quadrants[4] = {};
    for (int q = 0; q < 4; q++)
    {
        quadrants[value[q]]++;
    }
    int bg = 0;
    for (int v = 1; v < 4; v++)
    {
        if (quadrants[v] > quadrants[bg])
        {
            bg = v;
        }
    }
    int fg = -1;
    for (int v = 0; v < 4; v++)
    {
        if (v != bg && quadrants[v] > 0 &&
            (fg < 0 || quadrants[v] >= quadrants[fg]))
        {
            fg = v;
        }
    }
    TERM_BLOCK b = {0, (uint8_t)(fg < 0 ? bg : fg), (uint8_t)bg};
    for (int q = 0; q < 4; q++)
    {
        if (value[q] != bg)
        {
            b.quadrants |= (uint8_t)(1 << q);
        }
    }
    return b;
}

uint32_t term_quadrant_char(uint8_t quadrants)
{
    static const uint32_t CHARS[16] = {
        0x0020, 0x2598, 0x259D, 0x2580, 0x2596, 0x258C, 0x259E, 0x259B,
        0x2597, 0x259A, 0x2590, 0x259C, 0x2584, 0x2599, 0x259F, 0x2588,
    };
    return CHARS[quadrants & 15];
}
