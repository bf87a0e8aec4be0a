// frame_seen.cpp -- what a host last showed of the frame.

#include "backends/frame_seen.h"
#include "platform/cga.h"

#include <cstring>

// Compares the colours as well as the pixel bytes with the copy in seen, because a new palette
// alters the picture while the bytes stay equal.
int frame_changed(FRAME_SEEN &seen)
{
    uint32_t rgb[4];
    cga_colours(rgb);
    const uint8_t *frame = plat_frame();
    if (seen.any && memcmp(rgb, seen.rgb, sizeof rgb) == 0 &&
        memcmp(frame, seen.frame, PLAT_FRAME_SIZE) == 0)
    {
        return 0;
    }
    memcpy(seen.frame, frame, PLAT_FRAME_SIZE);
    memcpy(seen.rgb, rgb, sizeof rgb);
    seen.any = 1;
    return 1;
}
