// screen_text.cpp -- reading the frame's cells as characters.

#include "platform/screen_text.h"
#include "platform/cga.h"

// A glyph as 64 bits, row 0 in the top byte.
static uint64_t glyph_bits(const uint8_t *g)
{
    uint64_t m = 0;
    for (int l = 0; l < 8; l++)
    {
        m = (m << 8) | g[l];
    }
    return m;
}

// Reads a cell of one colour on colour 0, given the 64-bit shape of its
// coloured pixels, into c.ch, c.glyph and c.inverse. The codes are tried
// in order, each opaque and inverse, so the space comes first: an empty
// cell is a plain space, and a cell coloured all over an inverse one.
static void read_shape(const uint8_t (*glyphs)[8], uint64_t shape,
                       SCREEN_CELL &c)
{
    c.inverse = 0;
    c.glyph = 0;
    for (int code = 0x20; code <= 0x7E; code++)
    {
        uint64_t g = glyph_bits(glyphs[code]);
        if (g == shape || ~g == shape)
        {
            c.ch = (char)code;
            c.glyph = (uint8_t)code;
            c.inverse = g != shape;
            return;
        }
    }
    static const char FRAME_READS[] = "+-+|++";
    for (int code = 0x81; code <= 0x86; code++)
    {
        uint64_t g = glyph_bits(glyphs[code]);
        if (g == shape || ~g == shape)
        {
            c.ch = FRAME_READS[code - 0x81];
            c.glyph = (uint8_t)code;
            c.inverse = g != shape;
            return;
        }
    }
    c.ch = '#';
}

void screen_text_cells(const uint8_t (*glyphs)[8], SCREEN_CELL cells[25][40])
{
    for (int y = 0; y < 25; y++)
    {
        for (int x = 0; x < 40; x++)
        {
            uint64_t shape = 0;
            int colour = 0;
            int mixed = 0;
            for (int l = 0; l < 8; l++)
            {
                for (int i = 0; i < 8; i++)
                {
                    int p = cga_pixel(x * 8 + i, y * 8 + l);
                    shape <<= 1;
                    if (p != 0)
                    {
                        if (colour != 0 && p != colour)
                        {
                            mixed = 1;
                        }
                        colour = p;
                        shape |= 1;
                    }
                }
            }
            SCREEN_CELL &c = cells[y][x];
            if (mixed)
            {
                c = {'#', 0, 0, 0};
                continue;
            }
            read_shape(glyphs, shape, c);
            c.colour = c.ch == '#' ? 0 : (uint8_t)colour;
        }
    }
}

void screen_text_read(const uint8_t (*glyphs)[8], char lines[25][41])
{
    SCREEN_CELL cells[25][40];
    screen_text_cells(glyphs, cells);
    for (int y = 0; y < 25; y++)
    {
        for (int x = 0; x < 40; x++)
        {
            lines[y][x] = cells[y][x].ch;
        }
        lines[y][40] = '\0';
    }
}

void screen_text_inverse(const uint8_t (*glyphs)[8], char lines[25][41])
{
    SCREEN_CELL cells[25][40];
    screen_text_cells(glyphs, cells);
    for (int y = 0; y < 25; y++)
    {
        for (int x = 0; x < 40; x++)
        {
            lines[y][x] = cells[y][x].inverse ? '*' : ' ';
        }
        lines[y][40] = '\0';
    }
}
