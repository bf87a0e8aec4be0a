// sqz.cpp -- the picture decoder.

#include "media/sqz.h"
#include "platform/platform.h"
#include "screen/scr.h"

// The decoder's position, shared by all pictures and reset by sqz_show.
static struct
{
    int column;
    int row;
    int top;
    int bottom;
    int bound;
    int down;
    int finished;
} at;

void set_palette(uint8_t palette, uint8_t background)
{
    plat_mode_control(palette == 0xFF ? 0x2E : 0x2A);
    if (palette != 0xFF)
    {
        plat_set_palette(1, palette);
    }
    plat_set_palette(0, background);
}

void sqz_put(uint8_t b)
{
    if (at.finished)
    {
        return;
    }
    // A picture that reaches past the frame is drawn as far as it fits.
    if (at.column < 80 && at.row >= 0 && at.row < 200)
    {
        plat_frame()[plat_row_start(at.row) + at.column] = b == 0x80 ? 0 : b;
    }
    if (at.down)
    {
        if (++at.row <= at.bottom)
        {
            return;
        }
        at.row = at.bottom;
        at.column++;
        at.down = 0;
    }
    else
    {
        if (--at.row >= at.top)
        {
            return;
        }
        at.row = at.top;
        at.column++;
        at.down = 1;
        // The bound is tested after upward columns only, so a picture
        // covers an even number of byte columns.
        if (at.column > at.bound)
        {
            at.finished = 1;
        }
    }
}

void sqz_show(const uint8_t *data, int size, int column, int row)
{
    if (size < SQZ_HEADER)
    {
        return;
    }
    at.finished = 0;
    at.column = 2 * column;
    at.row = at.top = row;
    // A height of 0 draws as 1: the column turns after every byte.
    at.bottom = row + (data[2] ? data[2] : 1) - 1;
    at.bound = data[1] + column - 1;
    if (color_flag)
    {
        set_palette(data[3], data[4]);
    }
    else
    {
        set_palette(1, 0);
    }
    at.down = 1;
    int p = SQZ_HEADER;
    while (!at.finished && p + 1 < size)
    {
        uint8_t a = data[p];
        uint8_t b = data[p + 1];
        sqz_put(a);
        sqz_put(b);
        if (p + 2 < size && data[p + 2] == 0x00)
        {
            // A run whose count byte is missing draws the pair once.
            int more = p + 3 < size ? data[p + 3] : 0;
            for (int i = 0; i < more; i++)
            {
                sqz_put(a);
                sqz_put(b);
            }
            p += 4;
        }
        else
        {
            p += 2;
        }
    }
}
