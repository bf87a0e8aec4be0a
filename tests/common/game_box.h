// game_box.h -- a box drawn as the game draws its boxes, for the tests
// of what hosts make of the screen.
#pragma once

#include "screen/scr.h"
#include "screen/wnd.h"

// A box as the game draws its boxes: framed, inverse, in colour 3.
inline WND game_box(int x1, int y1, int x2, int y2)
{
    return {.x1 = (int8_t)x1,
            .y1 = (int8_t)y1,
            .x2 = (int8_t)x2,
            .y2 = (int8_t)y2,
            .flags = WND_FRAME,
            .style = ATTR_INVERSE,
            .colour = 3};
}
