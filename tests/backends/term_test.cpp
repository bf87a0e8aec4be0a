// term_test.cpp -- the terminal backend's pure pieces: the colours it
// picks for the CGA's, the cells as text and blocks, and the keys.
#include "common/fixture.h"
#include "common/game_box.h"

#include "platform/cga.h"
#include "platform/platform.h"
#include "platform/screen_text.h"
#include "backends/term/term_cells.h"
#include "backends/term/term_keys.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <curses.h>

#include <cstdio>
#include <string>
#include <vector>

// Checks how the terminal backend turns the game's CGA screen and the terminal's keys into what
// the other side understands. Colours go through term_colour, which depends on how many the
// terminal has. Graphics are painted straight into the emulated frame and read back by term_block
// as quadrants in two colours, while text is drawn through the window code and read back as cells
// for term_text. Keys from curses become BIOS words, scan code high and character low. The tests
// on cells use the MACHINE fixture, since they need a frame to draw in; the others call plain
// functions.
struct COLOUR_CASE
{
    const char *name;
    uint32_t rgb;
    int colours; // the terminal's
    int colour;  // expected
};

// In the 256 colour set the cube is 16 + 36r + 6g + b with levels 0, 95, 135, 175, 215 and 255.
// Brown 0xAA5500 is nearest to levels 3, 1 and 0, so 130. Dark grey 0x55 is 85: entry 240 of the
// grey ramp is 88, closer than the cube's 95. With 16 colours the bright ones are 8 above the
// dark, so bright magenta is 8 + 5; with 8 that step is lost. Too few colours give -1.
static const COLOUR_CASE COLOUR_CASES[] = {
    {"direct colour keeps the colour", 0xAA5500, TERM_DIRECT_COLOURS, 0xAA5500},
    {"256: cyan in the cube", 0x00AAAA, 256, 16 + 0 * 36 + 3 * 6 + 3},
    {"256: brown in the cube", 0xAA5500, 256, 16 + 3 * 36 + 1 * 6 + 0},
    {"256: white", 0xFFFFFF, 256, 231},
    {"256: dark grey on the grey ramp", 0x555555, 256, 240},
    {"256: black is never the themed 0", 0x000000, 256, 16},
    {"16: blue is ANSI 4", 0x0000AA, 16, 4},
    {"16: red is ANSI 1", 0xAA0000, 16, 1},
    {"16: brown is the dark yellow", 0xAA5500, 16, 3},
    {"16: bright magenta", 0xFF55FF, 16, 13},
    {"16: a green monitor's bright shade", 0x33FF33, 16, 10},
    {"8: bright cyan loses its brightness", 0x55FFFF, 8, 6},
    {"8: white is the grey", 0xFFFFFF, 8, 7},
    {"no colours", 0xFFFFFF, 2, -1},
};

TEST(TermColour, NearestOfWhatTheTerminalHas)
{
    for (const COLOUR_CASE &c : COLOUR_CASES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(term_colour(c.rgb, c.colours), c.colour);
    }
}

using TermCellsTest = MACHINE;

// Fills the pixels (x0, y0)-(x1, y1), inclusive, with value v.
static void fill(int x0, int y0, int x1, int y1, int v)
{
    uint8_t *frame = plat_frame();
    for (int y = y0; y <= y1; y++)
    {
        for (int x = x0; x <= x1; x++)
        {
            // The row's offset comes from plat_row_start because CGA graphics rows do not lie one
            // after another in memory.
            uint8_t &b = frame[plat_row_start(y) + x / 4];
            // The leftmost pixel is in the top two bits: x = 5 is in byte 1 of its row at shift 4.
            int shift = 6 - 2 * (x & 3);
            // Clears the old pixel before setting the new one, leaving the other three in the byte
            // alone. v must be 0 to 3, or it would spill into a neighbour.
            b = (uint8_t)((b & ~(3 << shift)) | v << shift);
        }
    }
}

struct BLOCK_CASE
{
    const char *name;
    // An x0 of -1 leaves this one out too.
    int x0, y0, x1, y1, v; // a rectangle painted on colour 0
    int x2, y2, x3, y3, w; // and a second, -1 for none
    // One bit for each quadrant drawn in fg: 1 top left, 2 top right, 4 bottom left, 8 bottom
    // right. The left half is therefore 1 + 4 = 5.
    uint8_t quadrants;
    // fg and bg are pixel values from 0 to 3, not terminal colours. A block of one value has no
    // quadrants set and the same value in both.
    uint8_t fg;
    uint8_t bg;
};

// Each case paints in the 8x8 cell at the origin, read as one block.
static const BLOCK_CASE BLOCK_CASES[] = {
    {"colour 0 alone", -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0},
    {"one colour all over", 0, 0, 7, 7, 2, -1, 0, 0, 0, 0, 0, 2, 2},
    {"the top half", 0, 0, 7, 3, 1, -1, 0, 0, 0, 0, 3, 1, 0},
    {"a quarter at the bottom right", 4, 4, 7, 7, 3, -1, 0, 0, 0, 0, 8, 3, 0},
    {"a line half a quadrant wide shows", 1, 0, 2, 7, 2, -1, 0, 0, 0, 0, 5, 2,
     0},
    {"the most quadrants make the background", 0, 0, 7, 7, 1, 0, 0, 3, 3, 2, 1,
     2, 1},
    {"a third value drawn in the foreground", 0, 0, 3, 3, 2, 4, 0, 7, 3, 3, 3,
     3, 0},
};

// A block has only two colours, so the value filling the most quadrants becomes the background and
// the rest share one foreground. In the last case 2 is at the top left, 3 at the top right and 0
// below: the background is 0, and both top quadrants are drawn in 3.
TEST_F(TermCellsTest, PicturesAsQuadrants)
{
    for (const BLOCK_CASE &c : BLOCK_CASES)
    {
        SCOPED_TRACE(c.name);
        // The frame keeps its pixels from one case to the next, so the cell is wiped first.
        fill(0, 0, 7, 7, 0);
        if (c.x0 >= 0)
        {
            fill(c.x0, c.y0, c.x1, c.y1, c.v);
        }
        // Painted second, so it covers the first where they overlap.
        if (c.x2 >= 0)
        {
            fill(c.x2, c.y2, c.x3, c.y3, c.w);
        }
        TERM_BLOCK b = term_block(0, 0, 8, 8);
        EXPECT_EQ(b.quadrants, c.quadrants);
        EXPECT_EQ(b.fg, c.fg);
        EXPECT_EQ(b.bg, c.bg);
    }
}

TEST(TermQuadrants, EachSetHasItsCharacter)
{
    EXPECT_EQ(term_quadrant_char(0), 0x20u);
    EXPECT_EQ(term_quadrant_char(1), 0x2598u);  // top left
    EXPECT_EQ(term_quadrant_char(3), 0x2580u);  // upper half
    EXPECT_EQ(term_quadrant_char(5), 0x258Cu);  // left half
    // 9 is 1 + 8, top left and bottom right.
    EXPECT_EQ(term_quadrant_char(9), 0x259Au);  // the diagonal
    EXPECT_EQ(term_quadrant_char(12), 0x2584u); // lower half
    EXPECT_EQ(term_quadrant_char(15), 0x2588u);
}

TEST_F(TermCellsTest, TextCellsAsCharactersAndLines)
{
    // A framed box in the game's inverse style with a word in it, then
    // each cell read and shown in two columns and in one.
    WND w = game_box(1, 1, 4, 1);
    // The inside is 4 by 1 cells at (1, 1), so the frame around it takes columns 0 to 5 and rows 0
    // to 2.
    wnd_open(w);
    wnd_puts(w, "Hi");
    SCREEN_CELL cells[25][40];
    screen_text_cells(font8x8, cells);
    struct
    {
        int x, y;
        char first;
        // What the left and right terminal columns of one cell show. A line running on to the
        // right fills both; a right corner or an upright leaves the second empty.
        uint8_t first_line, second_line;
    } expect[] = {
        {0, 0, '+', LINE_TOP_LEFT, LINE_ACROSS},
        {2, 0, '-', LINE_ACROSS, LINE_ACROSS},
        {5, 0, '+', LINE_TOP_RIGHT, LINE_NONE},
        {0, 1, '|', LINE_DOWN, LINE_NONE},
        {1, 1, 'H', LINE_NONE, LINE_NONE},
        {0, 2, '+', LINE_BOTTOM_LEFT, LINE_ACROSS},
        {5, 2, '+', LINE_BOTTOM_RIGHT, LINE_NONE},
    };
    for (const auto &e : expect)
    {
        SCOPED_TRACE(std::string(1, e.first) + " at " + std::to_string(e.x));
        // Cells are indexed by row first, then column.
        const SCREEN_CELL &c = cells[e.y][e.x];
        EXPECT_EQ(c.inverse, 1);
        TERM_TEXT t[2];
        term_text(c, 2, t);
        EXPECT_EQ(t[0].line, e.first_line);
        EXPECT_EQ(t[1].line, e.second_line);
        // Only cells that are not lines have their character checked; for a letter the second
        // column is a space.
        if (e.first_line == LINE_NONE)
        {
            EXPECT_EQ(t[0].ch, e.first);
            EXPECT_EQ(t[1].ch, ' ');
        }
        // In one column only t[0] is looked at, and it must be the same line as the left half of
        // the wide form.
        term_text(c, 1, t);
        EXPECT_EQ(t[0].line, e.first_line);
    }
    wnd_close(w);
}

struct KEY_CASE
{
    const char *name;
    int key;  // from wgetch
    int word; // BIOS word, -1 none
};

// Terminals send backspace as 127, 8 or a terminfo key, and return as 13 or 10, so several codes
// share a word. Other control characters get their letter's scan code: 1 is ctrl-a, 0x1E01. Resize
// and mouse reports come through the same call as keys and must give -1.
static const KEY_CASE KEY_CASES[] = {
    {"up", KEY_UP, WORD_UP},
    {"down", KEY_DOWN, WORD_DOWN},
    {"left", KEY_LEFT, WORD_LEFT},
    {"right", KEY_RIGHT, WORD_RIGHT},
    {"delete", KEY_DC, WORD_DEL},
    {"backspace as DEL", 127, WORD_BS},
    {"backspace as BS", 8, WORD_BS},
    {"backspace by terminfo", KEY_BACKSPACE, WORD_BS},
    {"return as CR", 13, WORD_RETURN},
    {"return as LF", 10, WORD_RETURN},
    {"keypad enter", KEY_ENTER, WORD_RETURN},
    {"escape", 27, WORD_ESC},
    {"tab", 9, WORD_TAB},
    {"a letter", 'a', 0x1E61},
    {"a capital", 'Q', 0x1051},
    {"a digit", '8', 0x0938},
    {"ctrl-a", 1, 0x1E01},
    {"F1", KEY_F(1), 0x3B00},
    {"F10", KEY_F(10), 0x4400},
    {"home", KEY_HOME, 0x4700},
    {"a resize is no key", KEY_RESIZE, -1},
    {"a mouse event is no key", KEY_MOUSE, -1},
};

TEST(TermKeys, TerminalKeysToBiosWords)
{
    for (const KEY_CASE &c : KEY_CASES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(term_key_word(c.key), c.word);
    }
}

TEST(TermKeys, CharactersBeyondAsciiTypeTheirNearestLetters)
{
    // wget_wch tells a character from a key code: the same number is
    // both a letter and a key the PC has not.
    struct
    {
        const char *name;
        int is_code;
        uint32_t key;
        // Empty when nothing is typed. One character can give two words, each with the scan code
        // of its own letter: 0xC6 becomes A, 0x1E41, and E, 0x1245.
        std::vector<uint16_t> words;
    } cases[] = {
        {"a letter", 0, 'a', {0x1E61}},
        {"ctrl-a", 0, 1, {0x1E01}},
        {"a letter with a mark", 0, 0xEB, {0x1265}},
        {"a letter that becomes two", 0, 0xC6, {0x1E41, 0x1245}},
        {"L with a stroke", 0, 0x141, {0x264C}},
        {"the key code of the same number", 1, 0x141, {}},
        {"a key code", 1, KEY_UP, {WORD_UP}},
        {"a character with no ASCII form", 0, 0x65E5, {}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // KEY_ASCII_MOST is the room term_key_words is given; it takes no size of its own.
        uint16_t words[KEY_ASCII_MOST];
        int n = term_key_words(c.is_code, c.key, words);
        EXPECT_EQ(std::vector<uint16_t>(words, words + n), c.words);
    }
}
