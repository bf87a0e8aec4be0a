// sqz_test.cpp -- the picture decoder's runs, order, bounds and palettes.
#include "common/fixture.h"

#include "game/game.h"
#include "media/scenes.h"
#include "media/sqz.h"
#include "platform/cga.h"
#include "platform/platform.h"
#include "screen/scr.h"
#include "screen/wnd.h"

using SqzTest = MACHINE;

static std::vector<uint8_t> picture(uint8_t w, uint8_t h,
                                    std::vector<uint8_t> records,
                                    uint8_t palette = 0, uint8_t bg = 0)
{
    std::vector<uint8_t> p = {0, w, h, palette, bg, 0, 0, 0};
    for (uint8_t b : records)
    {
        p.push_back(b);
    }
    return p;
}

static uint8_t at(int column, int row)
{
    return plat_frame()[row_offsets[row] + column];
}

TEST_F(SqzTest, RunsRepeatThePairAndTheColumnsSnake)
{
    // Height 3, two columns: down 11 22 33, then up 44 55 66.
    std::vector<uint8_t> p =
        picture(2, 3, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    sqz_show(p.data(), (int)p.size(), 0, 10);
    EXPECT_EQ(at(0, 10), 0x11);
    EXPECT_EQ(at(0, 12), 0x33);
    EXPECT_EQ(at(1, 12), 0x44);
    EXPECT_EQ(at(1, 10), 0x66);
    EXPECT_EQ(at(2, 10), 0x00);

    // A B 0 0 draws once; A B 0 FF draws 256 times: 512 bytes, the whole
    // of 4 columns of 128 rows.
    p = picture(4, 128, {0x80, 0x21, 0x00, 0xFF});
    sqz_show(p.data(), (int)p.size(), 0, 0);
    EXPECT_EQ(at(0, 0), 0x00); // a stored 0x80 draws as 0
    EXPECT_EQ(at(0, 1), 0x21);
    EXPECT_EQ(at(3, 0), 0x21); // the last byte, at the top of column 3
    EXPECT_EQ(at(3, 1), 0x00);
}

TEST_F(SqzTest, BoundIsTestedAfterUpwardColumns)
{
    // W = 3 from cell column 0 asks for columns 0-2 and gets 0-3.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 20; i++)
    {
        bytes.push_back((uint8_t)(0x10 + i));
    }
    std::vector<uint8_t> p = picture(3, 2, bytes);
    sqz_show(p.data(), (int)p.size(), 0, 0);
    EXPECT_EQ(at(3, 0), 0x17);
    EXPECT_EQ(at(4, 0), 0x00);
    // W = 0 at cell column 5: the bound lies left of the start, and two
    // columns are drawn all the same.
    p = picture(0, 1, {1, 2, 3, 4, 5, 6});
    sqz_show(p.data(), (int)p.size(), 5, 50);
    EXPECT_EQ(at(10, 50), 1);
    EXPECT_EQ(at(11, 50), 2);
    EXPECT_EQ(at(12, 50), 0);
}

TEST_F(SqzTest, PlacePictureReachesTheRightEdge)
{
    std::vector<uint8_t> runs;
    for (int i = 0; i < 31; i++)
    {
        for (uint8_t b : {0x55, 0x55, 0x00, 0xFF})
        {
            runs.push_back(b);
        }
    }
    std::vector<uint8_t> p = picture(62, 4, runs);
    sqz_show(p.data(), (int)p.size(), 18, 16);
    EXPECT_EQ(at(35, 16), 0x00);
    EXPECT_EQ(at(36, 16), 0x55);
    EXPECT_EQ(at(79, 19), 0x55);
    EXPECT_EQ(at(79, 20), 0x00);
}

struct PALETTE_CASE
{
    const char *name;
    uint8_t color_flag;
    uint8_t palette, background;
    uint8_t mode_control, palette_set, background_set;
};

static const PALETTE_CASE PALETTE_CASES[] = {
    {"colour monitor, palette 0", 1, 0, 0x01, 0x2A, 0, 0x01},
    {"burst off keeps the palette", 1, 0xFF, 0x04, 0x2E, 1, 0x04},
    {"green monitor ignores the header", 0, 0, 0x09, 0x2A, 1, 0x00},
};

TEST_F(SqzTest, PictureSetsItsPalette)
{
    for (const PALETTE_CASE &c : PALETTE_CASES)
    {
        SCOPED_TRACE(c.name);
        plat_set_mode(0x04); // palette 1 on black
        scr_set_monitor(!c.color_flag);
        std::vector<uint8_t> p =
            picture(2, 1, {1, 2, 3, 4}, c.palette, c.background);
        sqz_show(p.data(), (int)p.size(), 0, 0);
        EXPECT_EQ(cga_video.mode_control, c.mode_control);
        EXPECT_EQ(cga_video.palette, c.palette_set);
        EXPECT_EQ(cga_video.background, c.background_set);
    }
}

TEST_F(SqzTest, MissingOrShortPictureShowsDiskError)
{
    write_file(dir + "/border2.sqz", std::vector<uint8_t>(29, 1));
    for (int index : {0, 2})
    {
        SCOPED_TRACE(index);
        show_message(" ");
        backload(index);
        EXPECT_EQ(screen_row(23).substr(0, 12), "DISK ERROR! ");
        EXPECT_EQ(screen_row(0), std::string(40, ' '));
    }
}

TEST_F(SqzTest, BackloadDrawsTheNamedPicture)
{
    std::vector<uint8_t> p = picture(2, 200, {0xFF, 0xFF, 0x00, 0xFF});
    p.resize(40, 0x80); // pad to a real file's size with 0-byte pairs
    write_file(dir + "/place3.sqz", p);
    backload(8);
    EXPECT_EQ(at(36, 16), 0xFF);
    EXPECT_EQ(at(36, 15), 0x00);
}

TEST_F(SqzTest, BoxesCloseForAPictureOnlyWhenNoPlaceIsShown)
{
    scene_shown = 3;
    show_announcement("stays");
    backload(7);
    EXPECT_EQ(announce_box.is_open, 1);
    scene_shown = 0;
    backload(1);
    EXPECT_EQ(announce_box.is_open, 0);
}
