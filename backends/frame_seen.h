// frame_seen.h -- what a host last showed of the frame, to show it again
// only when it has changed.

#pragma once

#include "platform/platform.h"

#include <cstdint>

struct FRAME_SEEN
{
    uint8_t frame[PLAT_FRAME_SIZE];
    uint32_t rgb[4]; // the colours of the four pixel values
    int any;         // 1 once a frame was seen
};

// 1 when the frame or its colours are not those seen last, or none was
// seen yet; seen then holds them.
int frame_changed(FRAME_SEEN &seen);
