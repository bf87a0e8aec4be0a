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

// The character a cell of one colour on colour 0 reads as, given the
// 64-bit shape of its coloured pixels.
static char read_shape(const uint8_t (*glyphs)[8], uint64_t shape)
{
    for (int c = 0x20; c <= 0x7E; c++)
    {
        uint64_t g = glyph_bits(glyphs[c]);
        if (g == shape || ~g == shape)
        {
            return (char)c;
        }
    }
    static const char FRAME_READS[] = "+-+|++";
    for (int c = 0x81; c <= 0x86; c++)
    {
        uint64_t g = glyph_bits(glyphs[c]);
        if (g == shape || ~g == shape)
        {
            return FRAME_READS[c - 0x81];
        }
    }
    return '#';
}

void screen_text_read(const uint8_t (*glyphs)[8], char lines[25][41])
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
            lines[y][x] = mixed ? '#' : read_shape(glyphs, shape);
        }
        lines[y][40] = '\0';
    }
}
