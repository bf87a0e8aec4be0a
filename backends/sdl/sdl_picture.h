// sdl_picture.h -- the window's picture of the CGA frame.
//
// The frame is scaled in one pass (picture_scale.h) to the size it is
// shown at, straight into a texture of that size that the renderer copies
// unscaled.

#pragma once

#include "backends/picture_scale.h"

#include <SDL.h>

#include <cstdint>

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
void picture_show(PICTURE_VIEW &v, SDL_Renderer *renderer, const uint8_t *frame,
                  const uint32_t rgb[4], int square);

// Lets go of the textures.
void picture_free(PICTURE_VIEW &v);
