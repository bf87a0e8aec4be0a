// boxes.h -- where the game screen's boxes and its message line stand
// before they open.
//
// The records of game.h start as these. As a box opens it takes as many
// rows as its text has lines, and the question box the width of its
// place. The content compiler fits its texts to these widths.

#pragma once

#include "screen/scr.h"
#include "screen/wnd.h"

inline constexpr WND QUESTION_BOX = {.x1 = 1,
                                     .y1 = 2,
                                     .x2 = 38,
                                     .y2 = 2,
                                     .flags = WND_SAVE | WND_FRAME,
                                     .style = ATTR_INVERSE,
                                     .colour = 3};
// Beside a scene picture the question box ends at column 15.
inline constexpr WND QUESTION_NARROW_BOX = [] {
    WND w = QUESTION_BOX;
    w.x2 = 15;
    return w;
}();
// The announcements stand where the wide question box does.
inline constexpr WND ANNOUNCE_BOX = QUESTION_BOX;
inline constexpr WND ANSWER_BOX = {.x1 = 12,
                                   .y1 = 13,
                                   .x2 = 38,
                                   .y2 = 13,
                                   .flags = WND_SAVE | WND_BAND,
                                   .style = ATTR_INVERSE,
                                   .colour = 3};
inline constexpr WND MESSAGE_LINE = {
    .x1 = 0, .y1 = 23, .x2 = 38, .y2 = 23, .colour = 3};
