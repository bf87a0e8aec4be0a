// reading_test.cpp -- the screen read as lines: its texts and what of
// them is new, and the reading as a host gives it, the machine's frame
// and the game's file opens in and lines out.
#include "common/fixture.h"
#include "common/game_box.h"

#include "backends/reading/read_screen.h"
#include "backends/reading/reading.h"
#include "media/figure.h"
#include "media/scenes.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "platform/screen_text.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <algorithm>
#include <string>
#include <vector>

// The lines told, each with its newline.
static std::string heard;

static void hear(const char *line)
{
    heard += line;
    heard += '\n';
}

// Opens w with its rows (null: an empty row) and row lit highlighted,
// as the game opens a menu.
static void open_menu_box(WND &w, const std::vector<const char *> &rows,
                          int lit)
{
    wnd_open(w);
    for (int i = 0; i < (int)rows.size(); i++)
    {
        if (rows[i])
        {
            wnd_puts_at(w, rows[i], 0, i, ATTR_DEFAULT);
        }
    }
    wnd_highlight(w, 0, lit, 0);
}

// The reading: screens drawn with the game's windows, told as lines.
struct ReadScreenTest : MACHINE
{
    READ_SCREEN before = {};
    READ_SCREEN now = {};

    // The lines told for the screen as it stands, after the last one.
    std::string tell()
    {
        SCREEN_CELL cells[25][40];
        screen_text_cells(font8x8, cells);
        read_texts(cells, now);
        heard.clear();
        read_tell(before, now, hear);
        before = now;
        return heard;
    }
};

TEST_F(ReadScreenTest, AMenuThenItsHighlightMoving)
{
    // A menu as the game draws one: a framed inverse box, a title, the
    // items, and the chosen item's row inverted back to plain.
    WND w = game_box(10, 1, 27, 5);
    open_menu_box(w, {"Sound?", nullptr, " Yes", " No"}, 2);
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

TEST_F(ReadScreenTest, WrappedLinesAreOneAndItemsAreNot)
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

TEST_F(ReadScreenTest, TypingIsToldByWhatIsAdded)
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

TEST_F(ReadScreenTest, ANameRemovedLeavesTheSlotBlank)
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
    {"the last row changed",
     {"You sit in an", "open office.", nullptr},
     {"You sit in an", "open hall.", nullptr},
     "You sit in an open hall.\n"},
    {"a row added at the end",
     {"You sit in an", nullptr, nullptr},
     {"You sit in an", "open office.", nullptr},
     "open office.\n"},
    {"nothing changed",
     {"You sit in an", "open office.", nullptr},
     {"You sit in an", "open office.", nullptr},
     ""},
};

TEST_F(ReadScreenTest, AWrappedTextIsToldWholeWhenPartOfItChanges)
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
    open_menu_box(
        w, {" R S V P", "    Select one:", nullptr, " Continue", " Quit   "},
        3);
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
     {.x1 = 12,
      .y1 = 13,
      .x2 = 38,
      .y2 = 15,
      .flags = WND_SAVE | WND_BAND,
      .style = ATTR_INVERSE,
      .colour = 3},
     {"Say you need the restroom,", "then go and chat with", "someone nearby."},
     "Say you need the restroom, then go and chat with someone nearby.\n",
     "Say you must get some air,",
     "Say you must get some air, then go and chat with someone nearby.\n"},
    {"an answer covered up to a space",
     {.x1 = 12,
      .y1 = 13,
      .x2 = 38,
      .y2 = 14,
      .flags = WND_SAVE | WND_BAND,
      .style = ATTR_INVERSE,
      .colour = 3},
     {"Nod, and hope to read it on", "their badge later on."},
     "Nod, and hope to read it on their badge later on.\n",
     "Nod, and hope to see it on",
     "Nod, and hope to see it on their badge later on.\n"},
    {"a question whose last row is covered",
     {.x1 = 1,
      .y1 = 2,
      .x2 = 15,
      .y2 = 7,
      .flags = WND_SAVE | WND_FRAME,
      .style = ATTR_INVERSE,
      .colour = 3},
     {"A visitor is", "brought to your", "desk to meet", "you. You are",
      "seated. What do", "you do?"},
     "A visitor is brought to your desk to meet you. You are seated. What "
     "do you do?\n",
     "A guest is",
     "A guest is brought to your desk to meet you. You are seated. What do "
     "you do?\n"},
};

TEST_F(ReadScreenTest, WhatABoxCoversIsNotToldAgainAsItCloses)
{
    // What shows beside the box, and the whole once it has closed, was
    // told before; opened again, the box is told again.
    static const char BOX[] = "R S V P\nSelect one:\nContinue\nQuit\n"
                              "Continue\n";
    WND quit = {.x1 = 1,
                .y1 = 8,
                .x2 = 18,
                .y2 = 12,
                .flags = WND_SAVE | WND_FRAME,
                .style = ATTR_INVERSE,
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
    open_menu_box(m,
                  {"CHOOSE A CATEGORY:", nullptr, " Telephone Manners",
                   " Introductions", " Men and Women"},
                  2);
}

TEST_F(ReadScreenTest, ANewPageIsNoBoxOverTheLast)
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

TEST_F(ReadScreenTest, BoxesReadAsTheirRowsAreMeant)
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

TEST_F(ReadScreenTest, PicturesAreNotRead)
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

// The reading as a host gives it, on the game folder's pictures drawn by
// the game's own loaders: the opens watched, the frame read at a poll.
struct HostReading : MACHINE
{
    void SetUp() override
    {
        MACHINE::SetUp();
        dos_read_dir(DEPORTMENT_GAME_DIR, nullptr);
        dos_watch_opens(reading_opened);
        // The reading starts before the game, which brings the screen up
        // on the machine it leaves as at power-on.
        reading_start(font8x8, hear);
        scr_init();
        heard.clear();
    }

    void TearDown() override
    {
        dos_watch_opens(nullptr);
        dos_read_dir("", nullptr);
        MACHINE::TearDown();
    }

    // The lines told at a poll now.
    std::string poll()
    {
        heard.clear();
        int lines = reading_show();
        EXPECT_EQ(lines, (int)std::count(heard.begin(), heard.end(), '\n'));
        return heard;
    }
};

TEST_F(HostReading, PicturesByTheirNamesAndTheFigureByItsFace)
{
    backload(1);
    EXPECT_EQ(poll(), "the office\n");
    // The frame as it was told: nothing.
    EXPECT_EQ(poll(), "");
    // The blank panel is not told, a place is.
    scene_shown = 1;
    backload(5);
    EXPECT_EQ(poll(), "");
    backload(6);
    EXPECT_EQ(poll(), "a desk by the window\n");
    // The figure by its first face, then each reaction; the return to
    // the first face is not told.
    load_figures();
    show_figure(FRAME_NEUTRAL);
    std::string figure = poll();
    ASSERT_FALSE(figure.empty());
    figure.pop_back();
    EXPECT_NE(std::string("the lady|the young man|the gentleman|the boss|"
                          "the young woman")
                  .find(figure),
              std::string::npos)
        << figure;
    show_figure(FRAME_RIGHT);
    EXPECT_EQ(poll(), figure + " smiles\n");
    show_figure(FRAME_NEUTRAL);
    EXPECT_EQ(poll(), "");
    show_figure(FRAME_WRONG);
    EXPECT_EQ(poll(), figure + " frowns\n");
    // A new set is named again at its first face.
    load_figures();
    show_figure(FRAME_NEUTRAL);
    EXPECT_NE(poll(), "");
}

TEST_F(HostReading, APictureThenTheTextsOverIt)
{
    backload(1);
    WND w = game_box(10, 1, 27, 5);
    open_menu_box(w, {"Sound?", nullptr, " Yes", " No"}, 2);
    EXPECT_EQ(poll(), "the office\nSound?\nYes\nNo\nYes\n");
    heard.clear();
    reading_say("bell off");
    EXPECT_EQ(heard, "bell off\n");
    wnd_close(w);
}
