// wnd_test.cpp -- windows, frames, saved backgrounds and window text.
#include "common/fixture.h"

#include "backends/headless/headless.h"
#include "platform/platform.h"
#include "screen/scr.h"
#include "screen/wnd.h"

using WndTest = MACHINE;

// Neighbouring bytes differ by 13 modulo 256, and since 13 is odd, 256 bytes in a row take each
// value once. A background put back a few bytes off therefore cannot match.
static void paint_pattern()
{
    uint8_t *f = plat_frame();
    for (int i = 0; i < PLAT_FRAME_SIZE; i++)
    {
        f[i] = (uint8_t)(i * 13 + 5);
    }
}

TEST_F(WndTest, OpenSetsGeometryAndSaveSize)
{
    WND menu = {.x1 = 10,
                .y1 = 1,
                .x2 = 27,
                .y2 = 4,
                .flags = WND_SAVE | WND_FRAME,
                .style = ATTR_INVERSE,
                .colour = 3};
    wnd_open(menu);
    // Both edges belong to the window: 27 - 10 + 1 = 18 columns and 4 - 1 + 1 = 4 rows. The frame
    // adds a cell on each side, which gives the 20 x 6 cells of the save size.
    EXPECT_EQ(menu.width, 18);
    EXPECT_EQ(menu.height, 4);
    EXPECT_EQ(menu.save_size, 1920); // 20 x 6 cells of 16 bytes
    EXPECT_EQ(menu.cur_x, 10);
    EXPECT_EQ(menu.cur_y, 1);
    EXPECT_EQ(menu.is_open, 1);
    // No cursor unless cursor_init asks for one.
    EXPECT_EQ(screen_row(1)[10], ' ');
    wnd_close(menu);

    // Without WND_SAVE no background is kept, so the buffer pointer stays null.
    WND line = {.x1 = 0, .y1 = 23, .x2 = 38, .y2 = 23, .colour = 3};
    wnd_open(line);
    EXPECT_EQ(line.height, 1);
    EXPECT_EQ(line.save_buf, nullptr);
}

// The frame lies outside the coordinates given: an inside of columns 2 to 5 on row 2 puts the
// frame in columns 1 and 6 and on rows 1 and 3. The underscore is the cursor in the first inside
// cell.
TEST_F(WndTest, LineFrameSurroundsTheInside)
{
    WND w = {.x1 = 2,
             .y1 = 2,
             .x2 = 5,
             .y2 = 2,
             .flags = WND_SAVE | WND_FRAME,
             .style = ATTR_INVERSE,
             .colour = 3,
             .cursor_init = 1};
    wnd_open(w);
    EXPECT_EQ(screen_row(1).substr(0, 8), " +----+ ");
    EXPECT_EQ(screen_row(2).substr(0, 8), " |_   | ");
    EXPECT_EQ(screen_row(3).substr(0, 8), " +----+ ");
    // The inverse style clears the inside to a solid field of colour 3.
    EXPECT_EQ(frame_pixel(8 * 3 + 4, 8 * 2 + 2), 3);
    wnd_close(w);
}

struct CLOSE_CASE
{
    const char *name;
    int8_t flags;
};

static const CLOSE_CASE CLOSE_CASES[] = {
    {"line frame", WND_SAVE | WND_FRAME},
    {"band frame", WND_SAVE | WND_BAND},
    {"no frame", WND_SAVE},
};

TEST_F(WndTest, CloseRestoresFrameAndInside)
{
    for (const CLOSE_CASE &c : CLOSE_CASES)
    {
        SCOPED_TRACE(c.name);
        paint_pattern();
        std::vector<uint8_t> before = frame_copy();
        // With a frame the window reaches column 39, the last on the screen, so the save and
        // restore are tried right at the edge.
        WND w = {.x1 = 12,
                 .y1 = 13,
                 .x2 = 38,
                 .y2 = 15,
                 .flags = c.flags,
                 .style = ATTR_INVERSE,
                 .colour = 3};
        wnd_open(w);
        // The 46 characters need two of the 27-column rows, so the text wraps but does not scroll.
        wnd_puts(w, "Some text that wraps past the right edge of it");
        EXPECT_NE(frame_copy(), before);
        wnd_close(w);
        EXPECT_EQ(frame_copy(), before);
        EXPECT_EQ(w.is_open, 0);
        EXPECT_EQ(w.save_buf, nullptr);
    }
}

TEST_F(WndTest, SecondCloseRestoresNothing)
{
    WND w = {
        .x1 = 1, .y1 = 1, .x2 = 5, .y2 = 1, .flags = WND_SAVE, .colour = 3};
    wnd_open(w);
    wnd_close(w);
    // Drawn after the first close, this would be overwritten if the second close put the old
    // background back again.
    scr_puts("later", 1, 1, 3);
    wnd_close(w);
    EXPECT_EQ(screen_row(1).substr(1, 5), "later");
}

TEST_F(WndTest, BandIsCutOutOfThePictureBeneath)
{
    // Rows 0 to 2 are all painted because the band around a window on row 1 also covers the rows
    // above and below it.
    scr_glyph(' ', 0, 0, 40, ATTR_INVERSE | 1); // a colour-1 "picture"
    scr_glyph(' ', 0, 1, 40, ATTR_INVERSE | 1);
    scr_glyph(' ', 0, 2, 40, ATTR_INVERSE | 1);
    WND w = {.x1 = 2,
             .y1 = 1,
             .x2 = 5,
             .y2 = 1,
             .flags = WND_SAVE | WND_BAND,
             .style = ATTR_INVERSE,
             .colour = 3};
    wnd_open(w);
    // Top edge cell (2, 0): rows 0-2 keep the picture, row 3 is the cut
    // line, rows 4-7 are band.
    EXPECT_EQ(frame_pixel(20, 2), 1);
    EXPECT_EQ(frame_pixel(20, 3), 0);
    EXPECT_EQ(frame_pixel(20, 4), 3);
    EXPECT_EQ(screen_row(0).substr(1, 6), "######");
    wnd_close(w);
}

struct PUTC_CASE
{
    const char *name;
    // 5 makes a window of one row, 8 one of four rows.
    int8_t y2; // window (10, 5)-(13, y2)
    int auto_newline;
    // Screen cells, as in cur_x and cur_y, not offsets into the window: column 10 is the left edge
    // and 13 the right.
    int8_t start_x, start_y;
    uint8_t c;
    int8_t end_x, end_y;
    int scrolled; // the row above the bottom now holds "BOT"
};

// Without auto newline, a character at (13, 8) still sends the cursor back to (10, 8), but the
// rows stay put. A backspace at (10, 7) goes to the end of the row above, (13, 6), while one at
// (10, 5) has nowhere to go.
static const PUTC_CASE PUTC_CASES[] = {
    {"bottom-right character scrolls", 8, 1, 13, 8, 'A', 10, 8, 1},
    {"bottom-right without auto newline", 8, 0, 13, 8, 'A', 10, 8, 0},
    {"newline on the bottom row scrolls", 8, 0, 13, 8, '\n', 10, 8, 1},
    {"newline moves down a row", 8, 1, 11, 6, '\n', 10, 7, 0},
    {"one-row newline returns", 5, 1, 12, 5, '\n', 10, 5, 0},
    {"one-row wrap stays on the row", 5, 1, 13, 5, 'A', 10, 5, 0},
    {"backspace at the top-left", 8, 1, 10, 5, 8, 10, 5, 0},
    {"backspace at a row start", 8, 1, 10, 7, 8, 13, 6, 0},
    {"bell", 8, 1, 11, 6, 7, 11, 6, 0},
};

TEST_F(WndTest, PutcMovesTheCursorAndScrolls)
{
    for (const PUTC_CASE &c : PUTC_CASES)
    {
        SCOPED_TRACE(c.name);
        // Each case starts over in mode 0x04, the 320x200 four-colour mode, so that text left by
        // the case before cannot pass for the marker.
        headless_reset();
        plat_set_mode(0x04);
        WND w = {.x1 = 10, .y1 = 5, .x2 = 13, .y2 = c.y2, .colour = 3};
        wnd_open(w);
        // The row here counts from the window's top: y2 - 5 is 3 in the tall window and 0 in the
        // one-row window, the bottom row in both.
        wnd_puts_at(w, "BOT", 0, c.y2 - 5, ATTR_DEFAULT);
        wnd_set_newline(w, c.auto_newline);
        // Set by hand after the marker is drawn, so that the drawing has no say in where the case
        // starts.
        w.cur_x = c.start_x;
        w.cur_y = c.start_y;
        std::vector<uint8_t> before = frame_copy();
        wnd_putc(w, c.c, ATTR_DEFAULT);
        EXPECT_EQ(w.cur_x, c.end_x);
        EXPECT_EQ(w.cur_y, c.end_y);
        // A one-row window has no inside row above its bottom, so there is nowhere to look for the
        // marker.
        if (c.y2 > 5)
        {
            EXPECT_EQ(screen_row(c.y2 - 1).substr(10, 3) == "BOT",
                      c.scrolled != 0);
        }
        // The bell must reach the speaker without changing a pixel.
        if (c.c == 7)
        {
            EXPECT_EQ(frame_copy(), before);
            EXPECT_GT(headless_speaker_count(), 0);
        }
    }
}

TEST_F(WndTest, OneRowNewlineKeepsTheTextLeftOfTheCursor)
{
    WND w = {.x1 = 0, .y1 = 23, .x2 = 38, .y2 = 23, .colour = 3};
    wnd_open(w);
    wnd_puts(w, "a long message on the line");
    // Window column 6 is just after "a long". The newline blanks from there to the right edge and
    // returns to column 0, since there is no row below to move to.
    wnd_gotoxy(w, 6, 0);
    wnd_putc(w, '\n', ATTR_DEFAULT);
    EXPECT_EQ(screen_row(23).substr(0, 10), "a long    ");
    EXPECT_EQ(w.cur_x, 0);
}

TEST_F(WndTest, BackspaceBlanksTheCellsItLeaves)
{
    WND w = {.x1 = 10, .y1 = 5, .x2 = 13, .y2 = 8, .colour = 3};
    wnd_open(w);
    // "abcd" fills row 5 and "ef" starts row 6. Three backspaces then take away 'f', 'e' and,
    // across the row edge, 'd', which leaves the cursor on the cell 'd' had, (13, 5).
    for (const char *p = "abcdef"; *p; p++)
    {
        wnd_putc(w, (uint8_t)*p, ATTR_DEFAULT);
    }
    wnd_putc(w, 8, ATTR_DEFAULT);
    wnd_putc(w, 8, ATTR_DEFAULT);
    wnd_putc(w, 8, ATTR_DEFAULT);
    EXPECT_EQ(screen_row(5).substr(10, 4), "abc ");
    EXPECT_EQ(screen_row(6).substr(10, 4), "    ");
    EXPECT_EQ(w.cur_x, 13);
    EXPECT_EQ(w.cur_y, 5);
}

TEST_F(WndTest, PutsEndsItsLineOnce)
{
    // The first text gets a line end added and the second brings its own; both must leave the
    // cursor just one row down, at (10, 2).
    for (const char *text : {" Yes ", "Sound?\n"})
    {
        SCOPED_TRACE(text);
        WND w = {.x1 = 10, .y1 = 1, .x2 = 27, .y2 = 4, .colour = 3};
        wnd_open(w);
        wnd_puts(w, text);
        EXPECT_EQ(w.cur_x, 10);
        EXPECT_EQ(w.cur_y, 2);
    }
}

TEST_F(WndTest, HiddenCursorLeavesABlank)
{
    WND w = {
        .x1 = 1, .y1 = 1, .x2 = 20, .y2 = 1, .colour = 3, .cursor_init = 1};
    wnd_open(w);
    wnd_putc(w, 'a', ATTR_DEFAULT);
    wnd_putc(w, 'b', ATTR_DEFAULT);
    EXPECT_EQ(screen_row(1).substr(1, 3), "ab_");
    wnd_cursor(w, 0);
    EXPECT_EQ(screen_row(1).substr(1, 3), "ab ");
    // Pixel row 15 is the lowest of text row 1, where the underscore of the cursor was drawn.
    EXPECT_EQ(frame_pixel(3 * 8 + 3, 15), 0);
}

TEST_F(WndTest, HighlightTwiceRestoresTheRow)
{
    WND w = {.x1 = 10,
             .y1 = 1,
             .x2 = 27,
             .y2 = 4,
             .flags = WND_SAVE | WND_FRAME,
             .colour = 3};
    wnd_open(w);
    wnd_puts_at(w, " Continue", 0, 2, ATTR_DEFAULT);
    std::vector<uint8_t> before = frame_copy();
    // Window row 2 is screen row 3, hence the pixel at y = 3 * 8 below.
    wnd_highlight(w, 0, 2, 18);
    EXPECT_EQ(frame_pixel(10 * 8, 3 * 8), 3); // the leading blank is lit
    wnd_highlight(w, 0, 2, 18);
    EXPECT_EQ(frame_copy(), before);
    // A blank row inverts with the window's colour.
    wnd_highlight(w, 5, 3, 0);
    EXPECT_EQ(frame_pixel(10 * 8, 4 * 8 + 1), 3);
    EXPECT_EQ(frame_pixel(27 * 8 + 7, 4 * 8 + 1), 3);
    wnd_close(w);
}

TEST_F(WndTest, ScrollUpBlanksTheBottomInTheCurrentAttribute)
{
    WND w = {.x1 = 0, .y1 = 0, .x2 = 9, .y2 = 2, .colour = 2};
    wnd_open(w);
    wnd_puts_at(w, "first", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(w, "second", 0, 1, ATTR_DEFAULT);
    // Changed after the text is drawn, so the blank row must take its fill from the attribute now
    // in force: solid colour 1, not the window's colour 2.
    wnd_set_attr(w, ATTR_INVERSE | 1);
    wnd_scroll_up(w, 1);
    EXPECT_EQ(screen_row(0).substr(0, 10), "second    ");
    EXPECT_EQ(frame_pixel(0, 16), 1);
}
