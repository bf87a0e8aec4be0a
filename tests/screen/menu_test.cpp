// menu_test.cpp -- moving the bar, choosing and leaving a menu.
#include "common/fixture.h"

#include "screen/kbd.h"
#include "screen/menu.h"
#include "screen/scr.h"
#include "screen/wnd.h"

using MenuTest = MACHINE;

// The tests share this window and the menu below, so each test closes what it opens before the
// next one uses them.
static WND menu_wnd = {.x1 = 10,
                       .y1 = 1,
                       .x2 = 27,
                       .y2 = 4,
                       .flags = WND_SAVE | WND_FRAME,
                       .style = ATTR_INVERSE,
                       .colour = 3};
static const char *const ITEMS[] = {" Yes ", " No "};
// Rows count from the window's top, so with first_row 2 and y1 = 1 the items land on screen rows 3
// and 4, below the heading on row 1.
static MENU menu = {.wnd = &menu_wnd,
                    .columns = 1,
                    .col_width = 18,
                    .heading = "Sound?\n",
                    .first_row = 2,
                    .items = ITEMS};

struct MENU_CASE
{
    const char *name;
    std::vector<uint16_t> keys;
    // Index into ITEMS, or -1 when the menu is left without a choice.
    int choice;
};

// With two items, a second W_DOWN goes from 1 back to 0, and W_UP from 0 goes to 1.
static const MENU_CASE MENU_CASES[] = {
    {"RETURN on the first", {W_RET}, 0},
    {"down to the second", {W_DOWN, W_RET}, 1},
    {"down wraps to the first", {W_DOWN, W_DOWN, W_RET}, 0},
    {"up wraps to the last", {W_UP, W_RET}, 1},
    {"space moves like down", {' ', W_RET}, 1},
    {"left and right keep the bar", {0x4B00, 0x4D00, W_RET}, 0},
    {"< > and s do nothing", {'<', '>', 's', 'x', W_RET}, 0},
    {"Esc leaves", {W_DOWN, W_ESC}, -1},
    {"capital S leaves", {'S'}, -1},
};

TEST_F(MenuTest, KeysMoveTheBarAndChoose)
{
    for (const MENU_CASE &c : MENU_CASES)
    {
        SCOPED_TRACE(c.name);
        menu_open(menu, 0);
        keys(c.keys);
        EXPECT_EQ(menu_run(menu), c.choice);
        menu_close(menu);
    }
}

TEST_F(MenuTest, BarShowsOnTheChoiceAndStaysAfterLeaving)
{
    menu_open(menu, 0);
    EXPECT_EQ(screen_row(1).substr(10, 6), "Sound?");
    EXPECT_EQ(screen_row(3).substr(10, 5), " Yes ");
    keys({W_DOWN, W_ESC});
    EXPECT_EQ(menu_run(menu), -1);
    // The window's inside is colour 3; the bar turns its row to colour 0.
    EXPECT_EQ(frame_pixel(8 * 10, 8 * 4 + 2), 0);
    EXPECT_EQ(frame_pixel(8 * 10, 8 * 3 + 2), 3);
    // A second run carries on from the second item.
    keys({W_RET});
    // RETURN alone gives 1 here because Esc ended the first run without moving the bar, and the
    // menu was not reopened in between.
    EXPECT_EQ(menu_run(menu), 1);
    EXPECT_EQ(frame_pixel(8 * 10, 8 * 4 + 2), 0);
    menu_close(menu);
}

TEST_F(MenuTest, CloseRestoresTheScreenUnderneath)
{
    // The text covers columns 1 to 37 of row 2, so it runs under the window and its frame and out
    // on both sides. The frame comparison at the end would catch damage in either place.
    scr_puts("under the menu, across the whole row!", 1, 2, 1);
    std::vector<uint8_t> before = frame_copy();
    menu_open(menu, 0);
    keys({W_DOWN, W_UP, W_DOWN, W_RET});
    EXPECT_EQ(menu_run(menu), 1);
    menu_close(menu);
    EXPECT_EQ(frame_copy(), before);
}
