// boxes_test.cpp -- the message line and the boxes of the game screen.
#include "common/fixture.h"

#include "game/game.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <cstring>
#include <string>

using BoxTest = MACHINE;

// One text and the box it should produce. The top border is in row 1 and the text starts in row 2,
// so last_row is one more than the number of lines, and rows[0] belongs to screen row 2.
struct ANNOUNCE_CASE
{
    const char *name;
    const char *text;
    int last_row; // of the inside
    const char *rows[3];
};

static const ANNOUNCE_CASE ANNOUNCE_CASES[] = {
    {"one line", "Welcome aboard.", 2, {"Welcome aboard."}},
    {"two lines", "First line\nsecond", 3, {"First line", "second"}},
    {"a trailing newline adds an empty row", "Only\n", 3, {"Only", ""}},
    {"an item ends at its tilde", "Shown~not shown\nat all", 2, {"Shown"}},
};

// Each case checks the borders above and below as well as the rows between, so a box one row too
// tall or too short fails even if its text is right.
TEST_F(BoxTest, AnnouncementBoxIsSizedToItsLines)
{
    for (const ANNOUNCE_CASE &c : ANNOUNCE_CASES)
    {
        SCOPED_TRACE(c.name);
        show_announcement(c.text);
        EXPECT_EQ(announce_box.y2, c.last_row);
        std::vector<std::string> s = screen_lines();
        EXPECT_EQ(s[1].substr(0, 3), "+--");
        for (int r = 2; r <= c.last_row; r++)
        {
            std::string want = std::string("|") + c.rows[r - 2];
            // Pads to columns 0-38, so leftovers to the right of the text fail; column 39 is not
            // compared.
            want.resize(39, ' ');
            EXPECT_EQ(s[r].substr(0, 39), want);
        }
        EXPECT_EQ(s[c.last_row + 1].substr(0, 3), "+--");
        close_announcement();
    }
}

// 38 characters fill the inside exactly, columns 1 to 38. The newline that follows must not move
// down a second time, or "second" would land in row 4 and y2 would be 4.
TEST_F(BoxTest, FullWidthLineIsNotFollowedByAnEmptyRow)
{
    std::string line(38, 'x');
    show_question((line + "\nsecond").c_str(), QUESTION_WIDE);
    std::vector<std::string> s = screen_lines();
    EXPECT_EQ(question_box.y2, 3);
    EXPECT_EQ(s[2], "|" + line + "|");
    EXPECT_EQ(s[3].substr(0, 8), "|second ");
    EXPECT_EQ(s[4].substr(0, 3), "+--");
}

// The narrow box has its right border in column 16. Drawing the wide one must move the border to
// column 39 and leave no trace of the old one in column 16.
TEST_F(BoxTest, NarrowQuestionLeavesTheRightForTheScene)
{
    show_question("Who pays?", QUESTION_NARROW);
    EXPECT_EQ(screen_row(2).substr(0, 18), "|Who pays?      | ");
    show_question("Now wide", QUESTION_WIDE);
    EXPECT_EQ(screen_row(2)[39], '|');
    EXPECT_EQ(screen_row(2).substr(16, 2), "  ");
}

TEST_F(BoxTest, LastCharacterOfTheBoxDoesNotScroll)
{
    // 27 characters fill the answer box's width, columns 12 to 38, so the last one lands in its
    // bottom right corner. If writing it scrolled the box, "ab" would be gone from row 13.
    std::string last(27, 'y');
    std::string text = "ab\n" + last;
    answer_list[0] = text.c_str();
    show_answer(1);
    EXPECT_EQ(answer_box.y2, 14);
    EXPECT_EQ(screen_row(13).substr(12, 27), "ab" + std::string(25, ' '));
    EXPECT_EQ(screen_row(14).substr(12, 27), last);
}

// Answers are numbered from 1, so 3 shows answer_list[2]; 0 is taken as 1 and must give the same
// whole screen.
TEST_F(BoxTest, AnswerZeroShowsTheFirst)
{
    answer_list[0] = "Send flowers.";
    answer_list[1] = "Send a card.";
    answer_list[2] = "Do nothing.";
    show_answer(0);
    std::vector<std::string> zero = screen_lines();
    show_answer(1);
    EXPECT_EQ(screen_lines(), zero);
    EXPECT_EQ(zero[13].substr(12, 13), "Send flowers.");
    show_answer(3);
    EXPECT_EQ(screen_row(13).substr(12, 11), "Do nothing.");
}

TEST_F(BoxTest, ClosingRestoresTheScreen)
{
    scr_puts("background", 2, 2, 1);
    std::vector<uint8_t> before = frame_copy();
    // With no box open, closing must leave the frame untouched.
    close_boxes();
    EXPECT_EQ(frame_copy(), before);
    // A question with its answer beside it, as the quiz shows them.
    show_question("three\nlines\nhere", QUESTION_NARROW);
    answer_list[0] = "four";
    show_answer(1);
    // One call takes down both boxes. The frame bytes are compared, not just the characters, so a
    // wrong colour or stray pixel is caught too.
    close_boxes();
    EXPECT_EQ(frame_copy(), before);
    show_announcement("one\ntwo");
    close_boxes();
    EXPECT_EQ(frame_copy(), before);
}

// A data file's text of more lines, or a longer line, than the screen has
// room for: the box stays on the screen with what fits from the start,
// never scrolls, and closing it puts back what it covered.
TEST_F(BoxTest, TextTallerThanTheScreenShowsWhatFits)
{
    scr_puts("background", 2, 20, 1);
    std::vector<uint8_t> before = frame_copy();
    std::string tall;
    for (int n = 1; n <= 30; n++)
    {
        tall += (n > 1 ? "\n" : "") + std::string("line ") + std::to_string(n);
    }
    // 538 characters without a newline take one row: the first 38 show and the rest is dropped,
    // not wrapped, so y2 stays 2.
    std::string wide = std::string(38, 'w') + std::string(500, 'v');
    struct
    {
        std::string text;
        int last_row;
        const char *first;
        const char *last;
    } cases[] = {
        {tall, 23, "|line 1 ", "|line 22 "},
        {std::string(30, '\n') + "x", 23, "|  ", "|  "},
        {wide, 2, "|www", "|www"},
        {"x\n" + wide, 3, "|x ", "|www"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 12));
        show_question(c.text.c_str(), QUESTION_WIDE);
        EXPECT_EQ(question_box.y2, c.last_row);
        std::vector<std::string> s = screen_lines();
        EXPECT_EQ(s[2].substr(0, strlen(c.first)), c.first);
        EXPECT_EQ(s[c.last_row].substr(0, strlen(c.last)), c.last);
        EXPECT_EQ(s[c.last_row][39], '|');
        EXPECT_EQ(s[c.last_row + 1].substr(0, 3), "+--");
        close_boxes();
        // Checked after each case, so a box that covered more than it saved cannot spoil the next
        // case unnoticed.
        EXPECT_EQ(frame_copy(), before);
    }
}

TEST_F(BoxTest, EachMessageReplacesTheLast)
{
    show_message("no das file");
    show_message("DISK ERROR!");
    std::string want = "DISK ERROR!";
    want.resize(40, ' ');
    EXPECT_EQ(screen_row(23), want);
    // A single space must blank all 40 columns, not just the first, which is how a message is
    // cleared.
    show_message(" ");
    EXPECT_EQ(screen_row(23), std::string(40, ' '));
}

// The count is the newlines before the end plus one, so an empty text still has a line and a
// trailing newline adds one. A tilde ends the text: in "a~\nb\nc" neither newline counts.
TEST(CountLines, CountsToTheTextsEnd)
{
    EXPECT_EQ(count_lines(""), 1);
    EXPECT_EQ(count_lines("a\nb"), 2);
    EXPECT_EQ(count_lines("a\n"), 2);
    EXPECT_EQ(count_lines("a~\nb\nc"), 1);
}
