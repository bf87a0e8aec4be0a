// picture.h -- the window's picture of the CGA frame.
//
// The frame is scaled in one pass to the size it is shown at, straight
// into a texture of that size that the renderer copies unscaled: square
// pixels at a whole-number scale, or the 4:3 shape of a CGA monitor, in
// which a pixel is 1.2 times as tall as wide. Each picture pixel takes
// the frame pixels it covers in the share it covers them, so the pixels
// stay sharp and only their edges blend where a scale is not whole.

#pragma once

#include <SDL.h>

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

// What a window shows its picture with.
struct PICTURE_VIEW
{
    SDL_Texture *picture; // the picture at its size, or null
    int w, h;             // the size it was made for
    int failed;           // 1 when no texture of that size could be made
    SDL_Texture *frame;   // the frame at 320x200, for when it cannot
};

// Draws the frame on the renderer's whole output and presents it. A
// picture texture that cannot be made (too large for the renderer, no
// memory) gives square pixels scaled by the renderer instead.
void picture_show(PICTURE_VIEW &v, SDL_Renderer *renderer,
                  const uint8_t *frame, const uint32_t rgb[4], int square);

// Lets go of the textures.
void picture_free(PICTURE_VIEW &v);
