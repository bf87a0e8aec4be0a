// Whether the frame a host shows has changed: the first look, a pixel,
// and the colours alone, each seen once.

#include "backends/frame_seen.h"
#include "platform/cga.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>

// Drives frame_changed through one FRAME_SEEN record that lasts the whole test. Each change is
// followed by two calls: the first must report it and the second must not, so a call that reports
// a change also records it. The machine's frame and cga_video are shared globals, put into a known
// state first; at the end the video state is restored and the frame zeroed.
TEST(FrameSeenTest, APixelOrTheColoursAloneAreAChangeSeenOnce)
{
    CGA_VIDEO before = cga_video;
    uint8_t *frame = plat_frame();
    memset(frame, 0, PLAT_FRAME_SIZE);
    cga_video.mode = 0x04;
    cga_video.palette = 0;
    cga_video.background = 0;
    cga_video.green = 0;
    // Static storage starts zeroed, like the frame, so the first look must count as a change even
    // with equal pixels.
    static FRAME_SEEN seen;
    EXPECT_EQ(frame_changed(seen), 1) << "the first look";
    EXPECT_EQ(frame_changed(seen), 0) << "the same frame again";
    struct
    {
        const char *what;
        void (*change)();
    } cases[] = {
        {"the last byte",
         [] {
             plat_frame()[PLAT_FRAME_SIZE - 1] ^= 0x40;
         }},
        {"the first byte",
         [] {
             plat_frame()[0] ^= 0x01;
         }},
        {"the palette",
         [] {
             cga_video.palette ^= 1;
         }},
        {"the background",
         [] {
             cga_video.background = 1;
         }},
        {"the monitor",
         [] {
             cga_video.green = 1;
         }},
    };
    // Changes pile up and are not undone, so each case differs from the one before by its own
    // change alone.
    for (const auto &c : cases)
    {
        c.change();
        EXPECT_EQ(frame_changed(seen), 1) << c.what;
        EXPECT_EQ(frame_changed(seen), 0) << c.what << ", seen";
        EXPECT_EQ(memcmp(seen.frame, frame, PLAT_FRAME_SIZE), 0) << c.what;
    }
    cga_video = before;
    memset(frame, 0, PLAT_FRAME_SIZE);
}
