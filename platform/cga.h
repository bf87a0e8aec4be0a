// cga.h -- the CGA frame and the BIOS video state behind the seam.
//
// The video services of platform.h draw into the frame and set the mode,
// palette and mode-control state kept here; a backend reads them to show
// the frame in the colours the card would put out. Not for the game:
// only platform/, backends/, tools/ and tests/ include this header.

#pragma once

#include <cstdint>

// What the video services have set, read by a backend to present the frame.
struct CGA_VIDEO
{
    uint8_t mode;         // display mode last set (0x04 or 0x02)
    uint8_t palette;      // palette selected by the palette service, 0 or 1
    uint8_t background;   // background value: colour in bits 0-3, bit 4
                          // brightens colours 1-3
    uint8_t mode_control; // last value written to port 3D8h
    uint8_t cursor_row;
    uint8_t cursor_col;
    const uint8_t *graphics_chars; // shapes of codes 128-255, or null
    uint8_t green; // 1 when a green monochrome monitor is attached
};

extern CGA_VIDEO cga_video;

// The CGA colour numbers (0-15) that pixel values 0-3 show now.
void cga_colour_numbers(uint8_t numbers[4]);

// The four colours (0x00RRGGBB) that pixel values 0-3 show now, on the
// monitor attached.
void cga_colours(uint32_t rgb[4]);

// The colour of a CGA colour number on a colour display, and on a green
// monochrome one.
uint32_t cga_rgb(uint8_t number);
uint32_t cga_green(uint8_t number);

// The pixel value 0-3 at (x, y) of the frame, and of a copy of a frame.
int cga_pixel(int x, int y);
int cga_pixel_of(const uint8_t *frame, int x, int y);

// A blank frame and the video state as at power-on.
void cga_reset();
