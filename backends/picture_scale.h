// picture_scale.h -- the CGA frame as a host shows it.
//
// The frame is scaled in one pass to the size it is shown at: square
// pixels at a whole-number scale, or the 4:3 shape of a CGA monitor, in
// which a pixel is 1.2 times as tall as wide. Each picture pixel takes
// the frame pixels it covers in the share it covers them, so the pixels
// stay sharp and only their edges blend where a scale is not whole.

#pragma once

#include <cstdint>

// Where the picture lies in the window, and its size.
struct PICTURE_PLACE
{
    int x, y, w, h;
};

// The picture in a window of out_w x out_h: square pixels at the largest
// whole scale that fits (at least 1), or the largest 4:3 picture (at
// least the frame's size), centred.
PICTURE_PLACE picture_place(int out_w, int out_h, int square);

// Draws the frame (the CGA's interlaced layout) in the colours rgb
// (0x00RRGGBB for pixel values 0-3) scaled to w x h, w at least 320 and h
// at least 200, into pixels (0xAARRGGBB, pitch bytes a row).
void picture_draw(const uint8_t *frame, const uint32_t rgb[4], int w, int h,
                  uint32_t *pixels, int pitch);
