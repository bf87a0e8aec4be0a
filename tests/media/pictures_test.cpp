// pictures_test.cpp -- the game folder's pictures agree with one another:
// what can be on the screen together sets one palette, each kind of
// picture has the size of its place, and the borders keep clear of the
// figure's frame.
#include "common/fixture.h"

#include "media/figure.h"
#include "media/pictures.h"
#include "media/sqz.h"

#include <string>

struct HEADER
{
    int width_bound; // byte 1
    int height;      // byte 2
    int palette;     // byte 3
    int background;  // byte 4
};

static HEADER header_of(const std::string &name)
{
    std::vector<uint8_t> b =
        read_file(std::string(DEPORTMENT_GAME_DIR) + "/" + name);
    EXPECT_GE(b.size(), 8u) << name;
    if (b.size() < 8)
    {
        return {};
    }
    return {b[1], b[2], b[3], b[4]};
}

TEST(Pictures, EverythingDrawnOverABorderSharesItsPalette)
{
    // A place, the blank panel and every figure frame are drawn over a
    // border; each sets the palette and background of the whole screen,
    // so any one that differs would flash the screen to other colours.
    HEADER border = header_of(picture_file(1).file);
    std::vector<std::string> over;
    for (int i = 2; i < PICTURE_FILES; i++)
    {
        over.push_back(picture_file(i).file);
    }
    for (const std::string &name : over)
    {
        SCOPED_TRACE(name);
        HEADER h = header_of(name);
        EXPECT_EQ(h.palette, border.palette);
        EXPECT_EQ(h.background, border.background);
    }
}

TEST(Pictures, EachFitsItsPlace)
{
    // Full screens are 80 byte columns by 200 rows from column 0; places
    // fill byte columns 36-79 and rows 16-95 from cell column 18; the three
    // frames of a figure are one size, within byte columns 4-19 and rows
    // 98-177 from cell column 2.
    for (int i = 0; i < 10; i++)
    {
        SCOPED_TRACE(picture_names[i]);
        HEADER h = header_of(picture_file(i).file);
        if (i < 5)
        {
            EXPECT_EQ(h.width_bound, 80);
            EXPECT_EQ(h.height, 200);
        }
        else
        {
            EXPECT_EQ(h.width_bound + 18 - 1, 79);
            EXPECT_EQ(h.height, 80);
        }
    }
    for (int set = 0; set < 5; set++)
    {
        HEADER first = header_of(figure_sets[3 * set]);
        for (int f = 0; f < 3; f++)
        {
            SCOPED_TRACE(figure_sets[3 * set + f]);
            HEADER h = header_of(figure_sets[3 * set + f]);
            EXPECT_EQ(h.width_bound, first.width_bound);
            EXPECT_EQ(h.height, first.height);
            EXPECT_LE(h.width_bound + 2 - 1, 19);
            EXPECT_LE(h.height, 80);
        }
    }
}

using PicturesOnScreen = MACHINE;

TEST_F(PicturesOnScreen, BordersKeepClearOfTheFiguresFrame)
{
    // A figure frame covers pixels 16-79, rows 98-177; each border draws
    // its own frame round it, at most 7 pixels wide (to x 86, from row
    // 92 down). Above it and to its right nothing may touch that frame: a
    // band of 4 black pixels keeps the border's things (a shop's awning,
    // a stamp) apart from it.
    for (int i = 1; i <= 4; i++)
    {
        SCOPED_TRACE(picture_names[i]);
        std::vector<uint8_t> b = read_file(std::string(DEPORTMENT_GAME_DIR) +
                                           "/" + picture_file(i).file);
        ASSERT_GE(b.size(), 8u);
        sqz_show(b.data(), (int)b.size(), 0, 0);
        int touching = 0;
        for (int y = 88; y <= 183; y++)
        {
            for (int x = 9; x <= 90; x++)
            {
                bool band = y <= 91 || x >= 87;
                if (band && frame_pixel(x, y) != 0)
                {
                    touching++;
                }
            }
        }
        EXPECT_EQ(touching, 0);
    }
}
