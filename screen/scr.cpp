// scr.cpp -- cell drawing on the CGA frame.

#include "screen/scr.h"
#include "platform/platform.h"

// The start of each pixel row, by the frame's interlaced layout.
struct ROW_TABLE
{
    uint16_t at[200];
};

static constexpr ROW_TABLE make_rows()
{
    ROW_TABLE t{};
    for (int r = 0; r < 200; r++)
    {
        t.at[r] = (uint16_t)plat_row_start(r);
    }
    return t;
}

static constexpr ROW_TABLE ROWS = make_rows();

const uint16_t (&row_offsets)[200] = ROWS.at;

const uint8_t nibble_expand[16] = {
    0x00, 0x03, 0x0C, 0x0F, 0x30, 0x33, 0x3C, 0x3F,
    0xC0, 0xC3, 0xCC, 0xCF, 0xF0, 0xF3, 0xFC, 0xFF,
};

const uint16_t colour_fill[4] = {0x0000, 0x5555, 0xAAAA, 0xFFFF};

const uint8_t xor_block[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

uint8_t cursor_glyph = '_';
static uint8_t colour_monitor = 1;
const uint8_t &color_flag = colour_monitor;

static const uint8_t (*glyph_table)[8] = font8x8;

void scr_init()
{
    cursor_glyph = '_';
    glyph_table = font8x8;
    scr_set_monitor(0);
    plat_set_mode(0x04);
    plat_set_graphics_chars(xor_block);
}

void scr_set_monitor(int green)
{
    colour_monitor = green ? 0 : 1;
    plat_monitor(green ? 1 : 0);
}

void scr_text_mode()
{
    plat_set_mode(0x02);
}

void scr_glyph(int code, int x, int y, int count, int attr)
{
    static const uint8_t NO_GLYPH[8] = {};
    if (y < 0 || y >= SCR_ROWS)
    {
        return;
    }
    // Codes beyond the table have no shape; they draw as blanks.
    const uint8_t *g =
        code >= 0 && code < SCR_GLYPHS ? glyph_table[code] : NO_GLYPH;
    // Colours are 0-3; the rest of the low nibble is never set.
    uint16_t fill = colour_fill[attr & 3];
    uint8_t *frame = plat_frame();
    for (int n = 0; n < (count & 0xFF); n++)
    {
        int column = x + n;
        if (column < 0 || column >= SCR_COLUMNS)
        {
            continue;
        }
        for (int l = 0; l < 8; l++)
        {
            uint16_t m = (uint16_t)(nibble_expand[g[l] >> 4] |
                                    nibble_expand[g[l] & 15] << 8);
            uint8_t *p = frame + row_offsets[8 * y + l] + 2 * column;
            uint16_t w = (uint16_t)(p[0] | p[1] << 8);
            if (attr & ATTR_OVER)
            {
                w = (uint16_t)((w & ~m) | (m & fill));
            }
            else if (attr & ATTR_ERASE)
            {
                w = (uint16_t)(w & ~m);
            }
            else if (attr & ATTR_INVERSE)
            {
                w = (uint16_t)(~m & fill);
            }
            else
            {
                w = (uint16_t)(m & fill);
            }
            p[0] = (uint8_t)w;
            p[1] = (uint8_t)(w >> 8);
        }
    }
}

void scr_puts(const char *text, int x, int y, int attr)
{
    for (int i = 0; text[i]; i++)
    {
        scr_glyph((uint8_t)text[i], x + i, y, 1, attr);
    }
}

// The colour to XOR a run of cells with: the rightmost non-zero pixel of
// the first non-zero byte of the first non-zero even pixel row. Odd rows
// are not looked at, so an underscore alone counts as blank.
static int bar_colour(int x, int y, int count, int fallback)
{
    const uint8_t *frame = plat_frame();
    for (int l = 0; l < 8; l += 2)
    {
        const uint8_t *p = frame + row_offsets[8 * y + l] + 2 * x;
        for (int i = 0; i < 2 * count; i++)
        {
            if (p[i] != 0)
            {
                uint8_t b = p[i];
                while ((b & 3) == 0)
                {
                    b >>= 2;
                }
                return b & 3;
            }
        }
    }
    return fallback & 3;
}

void scr_xor_cells(int x, int y, int count, int fallback)
{
    if (x < 0 || x >= SCR_COLUMNS || y < 0 || y >= SCR_ROWS || count < 1)
    {
        return;
    }
    if (count > SCR_COLUMNS - x)
    {
        count = SCR_COLUMNS - x;
    }
    int c = bar_colour(x, y, count, fallback);
    // The BIOS writes its character 0x80, the solid block, with bit 7 of
    // the attribute set: XOR into the frame.
    plat_set_cursor((uint8_t)y, (uint8_t)x);
    plat_write_char(0x80, (uint8_t)(0x80 | c), (uint16_t)count);
}

static int rect_inside(int x, int y, int w, int h)
{
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= SCR_COLUMNS &&
           y + h <= SCR_ROWS;
}

void scr_save_rect(uint8_t *buffer, int x, int y, int w, int h)
{
    if (!rect_inside(x, y, w, h))
    {
        return;
    }
    const uint8_t *frame = plat_frame();
    for (int bank = 0; bank < 2; bank++)
    {
        for (int r = 8 * y + bank; r < 8 * (y + h); r += 2)
        {
            const uint8_t *p = frame + row_offsets[r] + 2 * x;
            for (int i = 0; i < 2 * w; i++)
            {
                *buffer++ = p[i];
            }
        }
    }
}

void scr_restore_rect(const uint8_t *buffer, int x, int y, int w, int h)
{
    if (!rect_inside(x, y, w, h))
    {
        return;
    }
    uint8_t *frame = plat_frame();
    for (int bank = 0; bank < 2; bank++)
    {
        for (int r = 8 * y + bank; r < 8 * (y + h); r += 2)
        {
            uint8_t *p = frame + row_offsets[r] + 2 * x;
            for (int i = 0; i < 2 * w; i++)
            {
                p[i] = *buffer++;
            }
        }
    }
}

void scr_scroll_up(int x, int y, int w, int h)
{
    if (!rect_inside(x, y, w, h))
    {
        return;
    }
    plat_scroll_up(1, 0, (uint8_t)y, (uint8_t)x, (uint8_t)(y + h - 1),
                   (uint8_t)(x + w - 1));
}
