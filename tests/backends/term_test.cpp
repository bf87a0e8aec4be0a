// term_test.cpp -- the terminal backend's pure pieces: the colours it
// picks for the CGA's, the cells as text and blocks, the keys, and the
// reading of the screen as lines.
#include "common/fixture.h"

#include "platform/cga.h"
#include "platform/platform.h"
#include "platform/screen_text.h"
#include "backends/term/term_cells.h"
#include "backends/term/term_keys.h"
#include "backends/term/term_read.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <curses.h>

#include <cstdio>
#include <string>
#include <vector>

struct COLOUR_CASE
{
    const char *name;
    uint32_t rgb;
    int colours; // the terminal's
    int colour;  // expected
};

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

// A box as the game draws its boxes: framed, inverse, in colour 3.
static WND game_box(int x1, int y1, int x2, int y2)
{
    return {.x1 = (int8_t)x1,
            .y1 = (int8_t)y1,
            .x2 = (int8_t)x2,
            .y2 = (int8_t)y2,
            .flags = WND_FRAME,
            .style = ATTR_INVERSE,
            .colour = 3};
}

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
            uint8_t &b = frame[plat_row_start(y) + x / 4];
            int shift = 6 - 2 * (x & 3);
            b = (uint8_t)((b & ~(3 << shift)) | v << shift);
        }
    }
}

struct BLOCK_CASE
{
    const char *name;
    int x0, y0, x1, y1, v; // a rectangle painted on colour 0
    int x2, y2, x3, y3, w; // and a second, -1 for none
    uint8_t quadrants;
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

TEST_F(TermCellsTest, PicturesAsQuadrants)
{
    for (const BLOCK_CASE &c : BLOCK_CASES)
    {
        SCOPED_TRACE(c.name);
        fill(0, 0, 7, 7, 0);
        if (c.x0 >= 0)
        {
            fill(c.x0, c.y0, c.x1, c.y1, c.v);
        }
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
    EXPECT_EQ(term_quadrant_char(9), 0x259Au);  // the diagonal
    EXPECT_EQ(term_quadrant_char(12), 0x2584u); // lower half
    EXPECT_EQ(term_quadrant_char(15), 0x2588u);
}

TEST_F(TermCellsTest, TextCellsAsCharactersAndLines)
{
    // A framed box in the game's inverse style with a word in it, then
    // each cell read and shown in two columns and in one.
    WND w = game_box(1, 1, 4, 1);
    wnd_open(w);
    wnd_puts(w, "Hi");
    SCREEN_CELL cells[25][40];
    screen_text_cells(font8x8, cells);
    struct
    {
        int x, y;
        char first;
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
        const SCREEN_CELL &c = cells[e.y][e.x];
        EXPECT_EQ(c.inverse, 1);
        TERM_TEXT t[2];
        term_text(c, 2, t);
        EXPECT_EQ(t[0].line, e.first_line);
        EXPECT_EQ(t[1].line, e.second_line);
        if (e.first_line == LINE_NONE)
        {
            EXPECT_EQ(t[0].ch, e.first);
            EXPECT_EQ(t[1].ch, ' ');
        }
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
        uint16_t words[KEY_ASCII_MOST];
        int n = term_key_words(c.is_code, c.key, words);
        EXPECT_EQ(std::vector<uint16_t>(words, words + n), c.words);
    }
}

// The reading: screens drawn with the game's windows, told as lines.
struct TermReadTest : MACHINE
{
    READ_SCREEN before = {};
    READ_SCREEN now = {};

    // The lines told for the screen as it stands, after the last one.
    std::string tell()
    {
        SCREEN_CELL cells[25][40];
        screen_text_cells(font8x8, cells);
        read_texts(cells, now);
        char text[4096] = {};
        FILE *f = fmemopen(text, sizeof text - 1, "w");
        read_tell(before, now, f);
        fclose(f);
        before = now;
        return text;
    }
};

TEST_F(TermReadTest, AMenuThenItsHighlightMoving)
{
    // A menu as the game draws one: a framed inverse box, a title, the
    // items, and the chosen item's row inverted back to plain.
    WND w = game_box(10, 1, 27, 5);
    wnd_open(w);
    wnd_puts_at(w, "Sound?", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(w, " Yes", 0, 2, ATTR_DEFAULT);
    wnd_puts_at(w, " No", 0, 3, ATTR_DEFAULT);
    wnd_highlight(w, 0, 2, 0);
    EXPECT_EQ(tell(), "Sound?\nYes\nNo\nYes\n");
    wnd_highlight(w, 0, 2, 0);
    wnd_highlight(w, 0, 3, 0);
    EXPECT_EQ(tell(), "No\n");
    // Nothing changed, nothing told.
    EXPECT_EQ(tell(), "");
    // The next menu in the same box, its highlight where the last one
    // was: a new highlight all the same.
    wnd_clear(w);
    wnd_puts_at(w, "Select One:", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(w, " Game", 0, 2, ATTR_DEFAULT);
    wnd_puts_at(w, " Practice", 0, 3, ATTR_DEFAULT);
    wnd_highlight(w, 0, 3, 0);
    EXPECT_EQ(tell(), "Select One:\nGame\nPractice\nPractice\n");
    wnd_close(w);
}

TEST_F(TermReadTest, WrappedLinesAreOneAndItemsAreNot)
{
    WND q = game_box(1, 2, 15, 4);
    wnd_open(q);
    wnd_puts_at(q, "You sit in an", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(q, "open office.", 0, 1, ATTR_DEFAULT);
    wnd_puts_at(q, "Where to?", 0, 2, ATTR_DEFAULT);
    WND m = game_box(20, 2, 38, 4);
    wnd_open(m);
    wnd_puts_at(m, "Men and Women", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(m, "Invitations", 0, 1, ATTR_DEFAULT);
    // Rows are read left to right, so the two boxes' rows interleave;
    // the wrapped line still joins its box's next one.
    EXPECT_EQ(tell(), "You sit in an open office.\nMen and Women\n"
                      "Invitations\nWhere to?\n");
    wnd_close(m);
    wnd_close(q);
}

// A step at the roster: the slot's row cleared, highlighted, to be typed
// in, and what it then holds, in the game's plain colour 3 that stands
// out of the inverse box.
struct TYPING_STEP
{
    const char *what;
    const char *typed; // nullptr: the highlight moves onto the slot
    const char *told;
};

static const TYPING_STEP TYPING_STEPS[] = {
    {"the roster, the highlight on the free slot", nullptr,
     "Ann\n(blank)\n(blank)\n"},
    {"Enter on the free slot empties it", "", "(blank)\n"},
    {"the first letter, once", "B", "B\n"},
    {"a letter added, by itself", "Bo", "o\n"},
    {"Backspace: what is left, once", "B", "B\n"},
    {"Backspace to nothing", "", "(blank)\n"},
    {"typed again", "Bea", "Bea\n"},
};

TEST_F(TermReadTest, TypingIsToldByWhatIsAdded)
{
    WND w = game_box(5, 10, 25, 11);
    wnd_open(w);
    wnd_puts_at(w, "  Ann", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(w, "  ______________", 0, 1, ATTR_DEFAULT);
    for (const TYPING_STEP &step : TYPING_STEPS)
    {
        SCOPED_TRACE(step.what);
        if (step.typed)
        {
            wnd_set_attr(w, 3);
            wnd_clear_cells(w, 0, 1, 0);
            wnd_puts_at(w, step.typed, 2, 1, ATTR_CURRENT);
        }
        else
        {
            wnd_highlight(w, 0, 1, 0);
        }
        EXPECT_EQ(tell(), step.told);
    }
    wnd_close(w);
}

TEST_F(TermReadTest, ANameRemovedLeavesTheSlotBlank)
{
    // Del at the roster: the name goes, its row left empty to be typed in.
    WND w = game_box(5, 10, 25, 10);
    wnd_open(w);
    wnd_puts_at(w, "  Ann", 0, 0, ATTR_DEFAULT);
    wnd_highlight(w, 0, 0, 0);
    EXPECT_EQ(tell(), "Ann\n");
    wnd_set_attr(w, 3);
    wnd_clear_cells(w, 0, 0, 0);
    EXPECT_EQ(tell(), "(blank)\n");
    wnd_close(w);
}

// Rows of a box, each from a column, told as one screen after another.
struct REWRAP_CASE
{
    const char *what;
    const char *before[3];
    const char *after[3];
    const char *told;
};

static const REWRAP_CASE REWRAP_CASES[] = {
    {"a first row changed, the second as it was",
     {"You sit in an", "open office.", nullptr},
     {"You work in an", "open office.", nullptr},
     "You work in an open office.\n"},
    {"two answers that end on the same word",
     {"The one with the larger,", "rounder bowl.", nullptr},
     {"The one with the smaller,", "rounder bowl.", nullptr},
     "The one with the smaller, rounder bowl.\n"},
    {"the last row changed", {"You sit in an", "open office.", nullptr},
     {"You sit in an", "open hall.", nullptr}, "You sit in an open hall.\n"},
    {"a row added at the end", {"You sit in an", nullptr, nullptr},
     {"You sit in an", "open office.", nullptr}, "open office.\n"},
    {"nothing changed", {"You sit in an", "open office.", nullptr},
     {"You sit in an", "open office.", nullptr}, ""},
};

TEST_F(TermReadTest, AWrappedTextIsToldWholeWhenPartOfItChanges)
{
    WND w = game_box(1, 2, 15, 4);
    for (const REWRAP_CASE &c : REWRAP_CASES)
    {
        SCOPED_TRACE(c.what);
        wnd_open(w);
        for (int i = 0; i < 3 && c.before[i]; i++)
        {
            wnd_puts_at(w, c.before[i], 0, i, ATTR_DEFAULT);
        }
        tell();
        wnd_clear(w);
        for (int i = 0; i < 3 && c.after[i]; i++)
        {
            wnd_puts_at(w, c.after[i], 0, i, ATTR_DEFAULT);
        }
        EXPECT_EQ(tell(), c.told);
        wnd_close(w);
        tell();
    }
}

// The Continue/Quit box as the game opens it over its screens.
static void open_quit_box(WND &w)
{
    wnd_open(w);
    wnd_puts_at(w, " R S V P", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(w, "    Select one:", 0, 1, ATTR_DEFAULT);
    wnd_puts_at(w, " Continue", 0, 3, ATTR_DEFAULT);
    wnd_puts_at(w, " Quit   ", 0, 4, ATTR_DEFAULT);
    wnd_highlight(w, 0, 3, 0);
}

// A text under the Continue/Quit box: its box, its rows, and the first
// row changed as the box closes.
struct COVERED_CASE
{
    const char *what;
    WND box;
    const char *rows[6];
    const char *told;
    const char *changed;
    const char *told_changed;
};

static const COVERED_CASE COVERED_CASES[] = {
    {"an answer in its band, the start of its first row covered",
     {.x1 = 12, .y1 = 13, .x2 = 38, .y2 = 15, .flags = WND_SAVE | WND_BAND,
      .style = ATTR_INVERSE, .colour = 3},
     {"Say you need the restroom,", "then go and chat with",
      "someone nearby."},
     "Say you need the restroom, then go and chat with someone nearby.\n",
     "Say you must get some air,",
     "Say you must get some air, then go and chat with someone nearby.\n"},
    {"an answer covered up to a space",
     {.x1 = 12, .y1 = 13, .x2 = 38, .y2 = 14, .flags = WND_SAVE | WND_BAND,
      .style = ATTR_INVERSE, .colour = 3},
     {"Nod, and hope to read it on", "their badge later on."},
     "Nod, and hope to read it on their badge later on.\n",
     "Nod, and hope to see it on",
     "Nod, and hope to see it on their badge later on.\n"},
    {"a question whose last row is covered",
     {.x1 = 1, .y1 = 2, .x2 = 15, .y2 = 7, .flags = WND_SAVE | WND_FRAME,
      .style = ATTR_INVERSE, .colour = 3},
     {"A visitor is", "brought to your", "desk to meet", "you. You are",
      "seated. What do", "you do?"},
     "A visitor is brought to your desk to meet you. You are seated. What "
     "do you do?\n",
     "A guest is",
     "A guest is brought to your desk to meet you. You are seated. What do "
     "you do?\n"},
};

TEST_F(TermReadTest, WhatABoxCoversIsNotToldAgainAsItCloses)
{
    // What shows beside the box, and the whole once it has closed, was
    // told before; opened again, the box is told again.
    static const char BOX[] = "R S V P\nSelect one:\nContinue\nQuit\n"
                              "Continue\n";
    WND quit = {.x1 = 1, .y1 = 8, .x2 = 18, .y2 = 12,
                .flags = WND_SAVE | WND_FRAME, .style = ATTR_INVERSE,
                .colour = 3};
    for (const COVERED_CASE &c : COVERED_CASES)
    {
        SCOPED_TRACE(c.what);
        WND text = c.box;
        wnd_open(text);
        for (int i = 0; i < 6 && c.rows[i]; i++)
        {
            wnd_puts_at(text, c.rows[i], 0, i, ATTR_DEFAULT);
        }
        EXPECT_EQ(tell(), c.told);
        open_quit_box(quit);
        EXPECT_EQ(tell(), BOX);
        wnd_highlight(quit, 0, 3, 0);
        wnd_highlight(quit, 0, 4, 0);
        EXPECT_EQ(tell(), "Quit\n");
        wnd_close(quit);
        EXPECT_EQ(tell(), "");
        open_quit_box(quit);
        EXPECT_EQ(tell(), BOX);
        wnd_close(quit);
        EXPECT_EQ(tell(), "");
        // A text changed as the box closes is told.
        open_quit_box(quit);
        tell();
        wnd_close(quit);
        wnd_clear_cells(text, 0, 0, 0);
        wnd_puts_at(text, c.changed, 0, 0, ATTR_DEFAULT);
        EXPECT_EQ(tell(), c.told_changed);
        wnd_close(text);
        tell();
    }
}

static void open_menu(WND &m)
{
    wnd_open(m);
    wnd_puts_at(m, "CHOOSE A CATEGORY:", 0, 0, ATTR_DEFAULT);
    wnd_puts_at(m, " Telephone Manners", 0, 2, ATTR_DEFAULT);
    wnd_puts_at(m, " Introductions", 0, 3, ATTR_DEFAULT);
    wnd_puts_at(m, " Men and Women", 0, 4, ATTR_DEFAULT);
    wnd_highlight(m, 0, 2, 0);
}

TEST_F(TermReadTest, ANewPageIsNoBoxOverTheLast)
{
    // The menu gives way to a question whose box stands where the
    // menu's first rows were, and comes back after it: told whole again.
    WND menu = game_box(10, 1, 28, 5);
    menu.flags = WND_SAVE | WND_FRAME;
    WND question = game_box(1, 1, 38, 2);
    question.flags = WND_SAVE | WND_FRAME;
    static const char MENU[] = "CHOOSE A CATEGORY:\nTelephone Manners\n"
                               "Introductions\nMen and Women\n"
                               "Telephone Manners\n";
    open_menu(menu);
    EXPECT_EQ(tell(), MENU);
    wnd_close(menu);
    wnd_open(question);
    wnd_puts_at(question, "Who is introduced to whom?", 0, 0, ATTR_DEFAULT);
    scr_puts("Use < or > and press RETURN.", 0, 23, 3);
    EXPECT_EQ(tell(),
              "Who is introduced to whom?\nUse < or > and press RETURN.\n");
    wnd_close(question);
    scr_puts("                            ", 0, 23, 3);
    open_menu(menu);
    EXPECT_EQ(tell(), MENU);
    wnd_close(menu);
}

// A cell of a picture: two colours in it.
static void picture_cell(int x, int y)
{
    scr_glyph('A', x, y, 1, 1);
    scr_glyph('B', x, y, 1, ATTR_OVER | 2);
}

// A box as the game draws one: its rows, each from a column, and the row
// highlighted as a menu's chosen item, -1 for none.
struct BOX_CASE
{
    const char *what;
    int framed;
    int width;
    const char *rows[5];
    int columns[5];
    int highlighted;
    const char *told;
};

static const BOX_CASE BOX_CASES[] = {
    {"the rule under a heading is no field",
     1,
     21,
     {" APPOINTMENTS:", "_____________________", nullptr},
     {0, 0},
     -1,
     "APPOINTMENTS:\n"},
    {"a free slot among names is a field",
     1,
     18,
     {"Ann", "______________", nullptr},
     {2, 2},
     0,
     "Ann\n(blank)\nAnn\n"},
    {"a second row from further left",
     1,
     21,
     {"Letter to", "shareholders", nullptr},
     {2, 0},
     -1,
     "Letter to shareholders\n"},
    {"wrapped before a name after a small word",
     1,
     21,
     {"Video call with", "Seoul", nullptr},
     {2, 0},
     -1,
     "Video call with Seoul\n"},
    {"wrapped before a name after a comma",
     1,
     21,
     {"Lobster dinner,", "Boston", nullptr},
     {2, 0},
     -1,
     "Lobster dinner, Boston\n"},
    {"an answer wrapped before a capital",
     0,
     27,
     {"\"Hi Ms. Okafor, confirming", "Thursday at 3 at your", "office. Sam\"",
      nullptr},
     {0, 0, 0},
     -1,
     "\"Hi Ms. Okafor, confirming Thursday at 3 at your office. Sam\"\n"},
    {"two sentences",
     1,
     38,
     {"Your phone rings in a client meeting.",
      "You forgot to silence it. What now?", nullptr},
     {0, 0},
     -1,
     "Your phone rings in a client meeting.\n"
     "You forgot to silence it. What now?\n"},
    {"figures, a line each",
     1,
     28,
     {"Questions received: 20", "Correct on first try: 7",
      "Percentage correct: 35%", nullptr},
     {0, 0, 0},
     -1,
     "Questions received: 20\nCorrect on first try: 7\n"
     "Percentage correct: 35%\n"},
    {"a menu's items",
     1,
     19,
     {"Telephone Manners", "Introductions", "Men and Women", "Invitations",
      nullptr},
     {0, 0, 0, 0},
     1,
     "Telephone Manners\nIntroductions\nMen and Women\nInvitations\n"
     "Introductions\n"},
};

TEST_F(TermReadTest, BoxesReadAsTheirRowsAreMeant)
{
    for (const BOX_CASE &c : BOX_CASES)
    {
        SCOPED_TRACE(c.what);
        WND w = {.x1 = 1,
                 .y1 = 3,
                 .x2 = (int8_t)(c.width),
                 .y2 = 8,
                 .flags = (int8_t)(WND_SAVE | (c.framed ? WND_FRAME : 0)),
                 .colour = 3};
        wnd_open(w);
        // Out of a frame, the box is a gap in a picture.
        for (int y = w.y1; !c.framed && y <= w.y2; y++)
        {
            picture_cell(w.x1 - 1, y);
            picture_cell(w.x2 + 1, y);
        }
        for (int i = 0; i < 5 && c.rows[i]; i++)
        {
            wnd_puts_at(w, c.rows[i], c.columns[i], i, ATTR_DEFAULT);
        }
        if (c.highlighted >= 0)
        {
            wnd_highlight(w, 0, c.highlighted, 0);
        }
        EXPECT_EQ(tell(), c.told);
        wnd_close(w);
        tell();
    }
}

TEST_F(TermReadTest, PicturesAreNotRead)
{
    // Cells of a picture: mixed colours, and one-colour shapes that
    // happen to read as a line or a lone '_'.
    scr_glyph('A', 0, 0, 1, 1);
    scr_glyph('B', 0, 0, 1, ATTR_OVER | 2);
    scr_glyph('|', 3, 0, 1, 1);
    scr_glyph('_', 5, 0, 1, 2);
    scr_puts("Hello", 10, 0, 3);
    scr_puts("____", 20, 0, 1); // no field outside a box
    EXPECT_EQ(tell(), "Hello\n");
}
