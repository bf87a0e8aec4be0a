// sdl_picture.cpp -- the frame scaled in one pass, and shown.

#include "backends/sdl/sdl_picture.h"
#include "platform/platform.h"

// Fits the frame to the renderer's output, blackens what is left around it and presents the
// result. The usual path writes the pixels at their final size into a texture kept between calls
// and remade when that size changes; otherwise a second texture at the frame's own size is
// stretched by the renderer.
constexpr int FRAME_W = 320;
constexpr int FRAME_H = 200;

// Black around the picture: the four bands the picture leaves.
static void clear_around(SDL_Renderer *r, int out_w, int out_h,
                         const SDL_Rect &p)
{
    // The side bands span only the picture's height, so no band overlaps another. For an 800x600
    // picture at x 100 in a 1000x600 output, the upper two have height 0 and are skipped, and each
    // side gets 100 columns.
    SDL_Rect bands[4] = {
        {0, 0, out_w, p.y},
        {0, p.y + p.h, out_w, out_h - p.y - p.h},
        {0, p.y, p.x, p.h},
        {p.x + p.w, p.y, out_w - p.x - p.w, p.h},
    };
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    for (const SDL_Rect &b : bands)
    {
        if (b.w > 0 && b.h > 0)
        {
            SDL_RenderFillRect(r, &b);
        }
    }
}

void picture_show(PICTURE_VIEW &v, SDL_Renderer *renderer, const uint8_t *frame,
                  const uint32_t rgb[4], int square)
{
    int out_w, out_h;
    if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0)
    {
        return;
    }
    PICTURE_PLACE place = picture_place(out_w, out_h, square);
    if (place.w != v.w || place.h != v.h)
    {
        if (v.picture)
        {
            SDL_DestroyTexture(v.picture);
        }
        v.picture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STREAMING, place.w, place.h);
        // Recorded even when creation failed, so a size that cannot be made is not tried again on
        // every draw.
        v.w = place.w;
        v.h = place.h;
        v.failed = v.picture == nullptr;
    }
    void *pixels;
    int pitch;
    if (v.picture && SDL_LockTexture(v.picture, nullptr, &pixels, &pitch) == 0)
    {
        picture_draw(frame, rgb, place.w, place.h, (uint32_t *)pixels, pitch);
        SDL_UnlockTexture(v.picture);
        SDL_Rect dst = {place.x, place.y, place.w, place.h};
        clear_around(renderer, out_w, out_h, dst);
        SDL_RenderCopy(renderer, v.picture, nullptr, &dst);
        SDL_RenderPresent(renderer);
        return;
    }
    // No picture of that size: square pixels, which the renderer scales
    // from the frame's own size.
    if (!v.frame)
    {
        v.frame =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STREAMING, FRAME_W, FRAME_H);
        if (!v.frame)
        {
            return;
        }
        SDL_SetTextureScaleMode(v.frame, SDL_ScaleModeNearest);
    }
    if (SDL_LockTexture(v.frame, nullptr, &pixels, &pitch) == 0)
    {
        picture_draw(frame, rgb, FRAME_W, FRAME_H, (uint32_t *)pixels, pitch);
        SDL_UnlockTexture(v.frame);
    }
    // Placed afresh because the earlier place may have the 4:3 shape.
    place = picture_place(out_w, out_h, 1);
    SDL_Rect dst = {place.x, place.y, place.w, place.h};
    clear_around(renderer, out_w, out_h, dst);
    SDL_RenderCopy(renderer, v.frame, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

void picture_free(PICTURE_VIEW &v)
{
    if (v.picture)
    {
        SDL_DestroyTexture(v.picture);
    }
    if (v.frame)
    {
        SDL_DestroyTexture(v.frame);
    }
    // Null pointers and a zero size make a second call harmless and let a later picture_show start
    // anew.
    v = PICTURE_VIEW{};
}
