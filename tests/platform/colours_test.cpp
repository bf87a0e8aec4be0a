// colours_test.cpp -- the colours the CGA registers select, on a colour
// and on a green monitor.
#include "common/fixture.h"

#include "media/sqz.h"
#include "platform/cga.h"
#include "platform/platform.h"

using ColoursTest = MACHINE;

// One setting of the two palette registers and the four colours it must give, as 0xRRGGBB. The low
// four bits of background choose colour 0, and bit 4 turns colours 1-3 bright: 0x11 is blue with
// the bright set.
struct PALETTE_CASE
{
    const char *name;
    uint8_t palette; // as a picture sets it (0xFF: burst off)
    uint8_t background;
    uint32_t rgb[4];
};

// Burst off differs from palette 1 in colour 2 alone, which is red in place of magenta.
static const PALETTE_CASE PALETTE_CASES[] = {
    {"palette 0", 0, 0x00, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
    {"palette 0 bright on blue",
     0,
     0x11,
     {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55}},
    {"palette 1", 1, 0x00, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
    {"palette 1 bright", 1, 0x10, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
    {"burst off", 0xFF, 0x00, {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA}},
    {"burst off bright on grey",
     0xFF,
     0x18,
     {0x555555, 0x55FFFF, 0xFF5555, 0xFFFFFF}},
};

TEST_F(ColoursTest, RegistersSelectTheColours)
{
    for (const PALETTE_CASE &c : PALETTE_CASES)
    {
        SCOPED_TRACE(c.name);
        set_palette(c.palette, c.background);
        uint32_t rgb[4];
        cga_colours(rgb);
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(rgb[i], c.rgb[i]) << i;
        }
    }
}

TEST_F(ColoursTest, GreenMonitorShowsShadesByBrightness)
{
    plat_monitor(1);
    set_palette(1, 0x10);
    uint32_t rgb[4];
    cga_colours(rgb);
    EXPECT_EQ(rgb[0], 0x000000u);
    // Every shade is green, and brighter colours are brighter greens.
    uint32_t last = 0;
    for (int n = 0; n < 16; n++)
    {
        uint32_t g = cga_green((uint8_t)n);
        EXPECT_GE((g >> 8) & 0xFF, (g >> 16) & 0xFF);
        EXPECT_GE((g >> 8) & 0xFF, g & 0xFF);
        // Two shades are compared: 7 must exceed the starting 0, then 15 must exceed 7, which last
        // has kept since.
        if (n == 7 || n == 15)
        {
            EXPECT_GT(g, last);
        }
        last = n == 7 ? g : last;
    }
    EXPECT_EQ(rgb[3], cga_green(15));
    // The registers are not set again, so white coming back shows that the monitor changes just
    // the conversion to RGB.
    plat_monitor(0);
    cga_colours(rgb);
    EXPECT_EQ(rgb[3], 0xFFFFFFu);
}
