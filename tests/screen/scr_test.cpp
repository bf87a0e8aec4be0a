// scr_test.cpp -- glyph drawing, the XOR bar, saved rectangles, scrolling.
#include "common/fixture.h"

#include "platform/platform.h"
#include "screen/scr.h"

#include <cstring>

using ScrTest = MACHINE;

// Fills the frame with a pattern of all four colours.
static void paint_pattern()
{
    uint8_t *f = plat_frame();
    for (int i = 0; i < PLAT_FRAME_SIZE; i++)
    {
        f[i] = (uint8_t)(i * 37 + 11);
    }
}

// The pixel a glyph drawing should leave, from the glyph's bit and what
// was there before.
static int expected_pixel(int attr, int bit, int before)
{
    int c = attr & 3;
    if (attr & ATTR_OVER)
    {
        return bit ? c : before;
    }
    if (attr & ATTR_ERASE)
    {
        return bit ? 0 : before;
    }
    if (attr & ATTR_INVERSE)
    {
        return bit ? 0 : c;
    }
    return bit ? c : 0;
}

struct GLYPH_CASE
{
    const char *name;
    int code;
    int attr;
};

static const GLYPH_CASE GLYPH_CASES[] = {
    {"opaque letter", 'A', 2},
    {"inverse letter", 'g', ATTR_INVERSE | 3},
    {"over a picture", 'W', ATTR_OVER | 1},
    {"erase from a picture", '@', ATTR_ERASE | 3},
    {"over wins over erase", 'x', ATTR_OVER | ATTR_ERASE | 2},
    {"blank opaque clears the cell", ' ', 3},
    {"blank inverse fills the cell", ' ', ATTR_INVERSE | 1},
    {"band glyph over", 0x99, ATTR_OVER | 3},
};

TEST_F(ScrTest, GlyphDrawingFollowsTheAttribute)
{
    for (const GLYPH_CASE &c : GLYPH_CASES)
    {
        SCOPED_TRACE(c.name);
        paint_pattern();
        std::vector<uint8_t> before = frame_copy();
        scr_glyph(c.code, 5, 7, 3, c.attr);
        for (int cell = 4; cell <= 8; cell++)
        {
            for (int y = 56; y < 64; y++)
            {
                for (int x = cell * 8; x < cell * 8 + 8; x++)
                {
                    uint8_t b = before[row_offsets[y] + x / 4];
                    int old = (b >> (6 - 2 * (x & 3))) & 3;
                    int want = old;
                    if (cell >= 5 && cell <= 7)
                    {
                        int bit = (font8x8[c.code][y - 56] >> (7 - x % 8)) & 1;
                        want = expected_pixel(c.attr, bit, old);
                    }
                    ASSERT_EQ(frame_pixel(x, y), want) << x << "," << y;
                }
            }
        }
        // The rows above and below are untouched.
        EXPECT_EQ(frame_pixel(44, 55), (before[row_offsets[55] + 11] >> 6) & 3);
        EXPECT_EQ(frame_pixel(44, 64), (before[row_offsets[64] + 11] >> 6) & 3);
    }
}

TEST_F(ScrTest, RowOffsetsInterlaceTheBanks)
{
    EXPECT_EQ(row_offsets[0], 0);
    EXPECT_EQ(row_offsets[1], 8192);
    EXPECT_EQ(row_offsets[2], 80);
    EXPECT_EQ(row_offsets[199], 16112);
}

struct XOR_CASE
{
    const char *name;
    const char *text; // drawn in colour 3 on 0, or null
    int fill;         // colour of a solid run, when text is null
};

static const XOR_CASE XOR_CASES[] = {
    {"text in colour 3", " Continue", 0},
    {"blank cells", nullptr, 0},
    {"solid colour 3", nullptr, 3},
    {"inverse text", nullptr, -1},
};

TEST_F(ScrTest, XorBarTwiceRestoresTheCells)
{
    for (const XOR_CASE &c : XOR_CASES)
    {
        SCOPED_TRACE(c.name);
        paint_pattern();
        if (c.text)
        {
            scr_puts(c.text, 3, 10, 3);
        }
        else if (c.fill >= 0)
        {
            scr_glyph(' ', 3, 10, 9, ATTR_INVERSE | c.fill);
        }
        else
        {
            scr_puts(" Quit    ", 3, 10, ATTR_INVERSE | 3);
        }
        std::vector<uint8_t> before = frame_copy();
        scr_xor_cells(3, 10, 9, 3);
        EXPECT_NE(frame_copy(), before);
        scr_xor_cells(3, 10, 9, 3);
        EXPECT_EQ(frame_copy(), before);
    }
}

TEST_F(ScrTest, XorBarInvertsTextWithItsColour)
{
    scr_puts("Hi", 0, 0, 3);
    scr_xor_cells(0, 0, 2, 1);
    // Colour-3 text on 0 becomes colour-0 text on 3.
    EXPECT_EQ(screen_row(0).substr(0, 2), "Hi");
    EXPECT_EQ(frame_pixel(7, 0), 3);
    EXPECT_EQ(frame_pixel(1, 1), 0); // a pixel of the H's stem
}

TEST_F(ScrTest, XorBarOutsideTheGridIsClipped)
{
    // Runs that leave the grid change only cells of the grid; one that
    // starts past its last column changes nothing.
    struct
    {
        int x, y, count;
        int changed; // cells changed
    } cases[] = {
        {38, 5, 10, 2}, {39, 5, 1, 1}, {40, 5, 3, 0},      {45, 24, 3, 0},
        {-1, 5, 3, 0},  {0, 25, 3, 0}, {0, 24, 70000, 40},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.x);
        scr_init();
        std::vector<uint8_t> before = frame_copy();
        scr_xor_cells(c.x, c.y, c.count, 3);
        std::vector<uint8_t> after = frame_copy();
        int changed = 0;
        for (int y = 0; y < 25; y++)
        {
            for (int x = 0; x < 40; x++)
            {
                changed += frame_pixel(8 * x, 8 * y) != 0;
            }
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(after.size(), before.size());
    }
}

TEST_F(ScrTest, XorBarLooksOnlyAtEvenPixelRows)
{
    // An underscore lies in pixel row 7 only, so the cell counts as blank
    // and the fallback colour is used.
    scr_glyph('_', 0, 0, 1, 3);
    scr_xor_cells(0, 0, 1, 1);
    EXPECT_EQ(frame_pixel(0, 0), 1);
    EXPECT_EQ(frame_pixel(0, 7), 3 ^ 1);
}

TEST_F(ScrTest, SavedRectangleRestoresBitForBit)
{
    paint_pattern();
    std::vector<uint8_t> before = frame_copy();
    std::vector<uint8_t> buffer(16 * 6 * 4);
    scr_save_rect(buffer.data(), 9, 0, 6, 4);
    scr_puts("drawn over", 5, 1, ATTR_INVERSE | 2);
    scr_restore_rect(buffer.data(), 9, 0, 6, 4);
    // Only the cells outside the rectangle keep the drawing.
    std::vector<uint8_t> after = frame_copy();
    for (int y = 0; y < 200; y++)
    {
        for (int x = 0; x < 80; x++)
        {
            int inside = x >= 18 && x < 30 && y < 32;
            int drawn = y >= 8 && y < 16 && x >= 10 && x < 30;
            uint8_t got = after[row_offsets[y] + x];
            if (inside || !drawn)
            {
                ASSERT_EQ(got, before[row_offsets[y] + x]) << x << "," << y;
            }
        }
    }
}

TEST_F(ScrTest, OneCellRectangleUsesSixteenBytes)
{
    paint_pattern();
    uint8_t buffer[20];
    memset(buffer, 0xEE, sizeof buffer);
    scr_save_rect(buffer, 39, 24, 1, 1);
    EXPECT_EQ(buffer[16], 0xEE);
    // Even rows first: pixel row 192's two bytes lead the buffer.
    EXPECT_EQ(buffer[0], plat_frame()[row_offsets[192] + 78]);
    EXPECT_EQ(buffer[8], plat_frame()[row_offsets[193] + 78]);
}

TEST_F(ScrTest, ScrollUpMovesTheRectangleOnly)
{
    scr_puts("one", 2, 3, 3);
    scr_puts("two", 2, 4, 3);
    scr_puts("out", 6, 4, 3);
    scr_scroll_up(2, 3, 3, 2);
    EXPECT_EQ(screen_row(3).substr(0, 9), "  two    ");
    EXPECT_EQ(screen_row(4).substr(0, 9), "      out");
}
