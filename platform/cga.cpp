// cga.cpp -- the CGA frame, its colours and the BIOS video services.

#include "platform/cga.h"
#include "platform/platform.h"

#include <cstring>

CGA_VIDEO cga_video;

static uint8_t frame[PLAT_FRAME_SIZE];

// The sixteen colours of the CGA's RGBI lines as a colour display shows
// them, in the levels 00, 55, AA and FF that PC emulators agree on: the
// intensity line adds 55 to each gun, and colour 6 is brown, AA5500, as
// the display's own circuit halves its green.
static const uint32_t CGA_RGB[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A green monochrome monitor shows each colour number as a shade of its
// phosphor by how bright the colour is: its luma, 0.30 R + 0.59 G +
// 0.11 B, drives the green and a fifth of it the red and blue.
static const uint32_t CGA_GREEN[16] = {
    0x000000, 0x041304, 0x146414, 0x187718, 0x0A330A, 0x0E460E,
    0x146514, 0x22AA22, 0x115511, 0x156815, 0x25B925, 0x29CC29,
    0x1B881B, 0x1F9B1F, 0x2FEC2F, 0x33FF33,
};

uint32_t cga_rgb(uint8_t number)
{
    return CGA_RGB[number & 15];
}

uint32_t cga_green(uint8_t number)
{
    return CGA_GREEN[number & 15];
}

void plat_monitor(uint8_t green)
{
    cga_video.green = green ? 1 : 0;
}

uint8_t *plat_frame()
{
    return frame;
}

void cga_colour_numbers(uint8_t numbers[4])
{
    uint8_t bright = (cga_video.background & 0x10) ? 8 : 0;
    numbers[0] = cga_video.background & 15;
    if (cga_video.mode_control & 0x04)
    {
        // Colour burst off: a colour display shows cyan, red and grey.
        numbers[1] = 3 | bright;
        numbers[2] = 4 | bright;
        numbers[3] = 7 | bright;
    }
    else if (cga_video.palette & 1)
    {
        numbers[1] = 3 | bright;
        numbers[2] = 5 | bright;
        numbers[3] = 7 | bright;
    }
    else
    {
        numbers[1] = 2 | bright;
        numbers[2] = 4 | bright;
        numbers[3] = 6 | bright;
    }
}

void cga_colours(uint32_t rgb[4])
{
    if (cga_video.mode != 0x04)
    {
        // A text mode shows nothing of the graphics frame.
        rgb[0] = rgb[1] = rgb[2] = rgb[3] = 0;
        return;
    }
    uint8_t numbers[4];
    cga_colour_numbers(numbers);
    for (int i = 0; i < 4; i++)
    {
        rgb[i] = cga_video.green ? CGA_GREEN[numbers[i]] : CGA_RGB[numbers[i]];
    }
}

void plat_set_mode(uint8_t mode)
{
    memset(frame, 0, sizeof frame);
    cga_video.mode = mode;
    cga_video.cursor_row = 0;
    cga_video.cursor_col = 0;
    // The BIOS starts mode 4 on palette 1 over black.
    cga_video.palette = 1;
    cga_video.background = 0;
    cga_video.mode_control = mode == 0x04 ? 0x2A : 0x2D;
}

void plat_set_cursor(uint8_t row, uint8_t col)
{
    cga_video.cursor_row = row;
    cga_video.cursor_col = col;
}

void plat_scroll_up(uint8_t lines, uint8_t fill, uint8_t top, uint8_t left,
                    uint8_t bottom, uint8_t right)
{
    if (cga_video.mode != 0x04 || top > bottom || left > right || bottom > 24 ||
        right > 39)
    {
        return;
    }
    int rows = bottom - top + 1;
    // Zero lines, or more lines than the window has, blanks it whole.
    if (lines == 0 || lines > rows)
    {
        lines = (uint8_t)rows;
    }
    int bytes = (right - left + 1) * 2;
    for (int y = top; y <= bottom; y++)
    {
        for (int l = 0; l < 8; l++)
        {
            uint8_t *to = frame + plat_row_start(y * 8 + l) + left * 2;
            if (y + lines <= bottom)
            {
                const uint8_t *from =
                    frame + plat_row_start((y + lines) * 8 + l) + left * 2;
                memmove(to, from, bytes);
            }
            else
            {
                memset(to, fill, bytes);
            }
        }
    }
}

// Widens one glyph line to two bits a pixel in colour c.
static uint16_t widen(uint8_t bits, uint8_t c)
{
    uint16_t w = 0;
    for (int i = 0; i < 8; i++)
    {
        w = (uint16_t)(w << 2);
        if (bits & (0x80 >> i))
        {
            w |= c;
        }
    }
    return w;
}

void plat_write_char(uint8_t ch, uint8_t attr, uint16_t count)
{
    if (cga_video.mode != 0x04)
    {
        return;
    }
    // Codes below 128 would take the ROM's shapes; the program draws only
    // through the table of codes 128-255, so those are left blank.
    const uint8_t *shape = nullptr;
    if (ch >= 128 && cga_video.graphics_chars)
    {
        shape = cga_video.graphics_chars + (ch - 128) * 8;
    }
    int x = cga_video.cursor_col;
    int y = cga_video.cursor_row;
    for (int n = 0; n < count && y < 25; n++)
    {
        // A cursor set past the last column starts on the next row.
        if (x >= 40)
        {
            x = 0;
            y++;
            if (y >= 25)
            {
                break;
            }
        }
        for (int l = 0; l < 8; l++)
        {
            uint16_t w = widen(shape ? shape[l] : 0, attr & 3);
            uint8_t *p = frame + plat_row_start(y * 8 + l) + x * 2;
            if (attr & 0x80)
            {
                p[0] ^= (uint8_t)(w >> 8);
                p[1] ^= (uint8_t)w;
            }
            else
            {
                p[0] = (uint8_t)(w >> 8);
                p[1] = (uint8_t)w;
            }
        }
        // The repeat runs on into the next row, as the BIOS's does.
        x++;
    }
}

void plat_set_graphics_chars(const uint8_t *table)
{
    cga_video.graphics_chars = table;
}

void plat_set_palette(uint8_t id, uint8_t value)
{
    if (id == 0)
    {
        cga_video.background = value & 0x1F;
    }
    else if (id == 1)
    {
        cga_video.palette = value & 1;
    }
}

void plat_mode_control(uint8_t value)
{
    cga_video.mode_control = value;
}

int cga_pixel_of(const uint8_t *bytes, int x, int y)
{
    uint8_t b = bytes[plat_row_start(y) + x / 4];
    return (b >> (6 - 2 * (x & 3))) & 3;
}

int cga_pixel(int x, int y)
{
    return cga_pixel_of(frame, x, y);
}

void cga_reset()
{
    memset(frame, 0, sizeof frame);
    cga_video = CGA_VIDEO{};
}
