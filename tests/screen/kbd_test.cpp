// kbd_test.cpp -- key codes, the BIOS buffer and the line editor.
#include "common/fixture.h"

#include "backends/headless/headless.h"
#include "screen/kbd.h"
#include "screen/wnd.h"

#include <cstring>

using KbdTest = MACHINE;

// A queued word holds the scan code in its high byte and the character in its low byte. 0x1E61
// comes back as plain 'a' (0x61), while 0x3B00 has a zero low byte and comes back whole, which
// keeps function keys distinct from characters.
TEST_F(KbdTest, KeyCodesDropTheScanCodeOfCharacters)
{
    keys({W_UP, 0x1E61, W_RET, 0x3B00});
    EXPECT_EQ(kbd_get(), KEY_UP);
    EXPECT_EQ(kbd_get(), 'a');
    EXPECT_EQ(kbd_get(), KEY_RETURN);
    EXPECT_EQ(kbd_get(), 0x3B00); // F1
}

TEST_F(KbdTest, PollAndHitDoNotWait)
{
    EXPECT_EQ(kbd_poll(), -1);
    EXPECT_EQ(kbd_hit(), 0);
    headless_push_key(0x1E61);
    // Asking twice shows that kbd_hit leaves the key queued; the kbd_poll that follows removes it,
    // so the next poll finds nothing and gives -1.
    EXPECT_EQ(kbd_hit(), 1);
    EXPECT_EQ(kbd_hit(), 1);
    EXPECT_EQ(kbd_poll(), 'a');
    EXPECT_EQ(kbd_poll(), -1);
}

TEST_F(KbdTest, BufferHoldsFifteenKeysAndFlushEmptiesIt)
{
    for (int i = 0; i < 15; i++)
    {
        EXPECT_EQ(headless_push_key((uint16_t)('a' + i)), 1);
    }
    // The sixteenth key is refused with 0 and the queued ones stay as they were: 'a' is still
    // first out, which leaves fourteen for the flush to drop.
    EXPECT_EQ(headless_push_key('z'), 0);
    EXPECT_EQ(kbd_get(), 'a');
    kbd_flush();
    EXPECT_EQ(kbd_hit(), 0);
}

struct LINE_CASE
{
    const char *name;
    std::vector<uint16_t> keys;
    int max;
    int mode;
    // Characters kept in the buffer, or -1 when Esc gives up; in that case the buffer must still
    // end up as an empty string.
    int result;
    const char *buffer;
    const char *echo; // window row as shown afterwards
};

static const LINE_CASE LINE_CASES[] = {
    {"RETURN ends the line", {'a', 'b', W_RET}, 15, 0, 2, "ab", "ab  "},
    {"empty line", {W_RET}, 15, 0, 0, "", "    "},
    {"backspace and del on empty do nothing",
     {W_BS, W_DEL, 'x', W_RET},
     15,
     0,
     1,
     "x",
     "x   "},
    {"two backspaces",
     {'a', 'b', 'c', W_BS, W_BS, W_RET},
     15,
     0,
     1,
     "a",
     "a   "},
    {"del steps back too", {'a', 'b', W_DEL, W_RET}, 15, 0, 1, "a", "a   "},
    {"the max-th character ends the line",
     {'a', 'b', 'c'},
     3,
     0,
     3,
     "abc",
     "abc "},
    {"Esc gives up, the echo stays", {'a', 'b', W_ESC}, 15, 0, -1, "", "ab  "},
    {"cursor keys and codes 127-255 are ignored",
     {W_UP, 0x4B00, 127, 200, 255, 'q', W_RET},
     15,
     0,
     1,
     "q",
     "q   "},
    {"digits only in mode 2",
     {'a', '4', 'Z', '2', W_RET},
     15,
     2,
     2,
     "42",
     "42  "},
};

TEST_F(KbdTest, GetlineEditsWithinItsLimits)
{
    for (const LINE_CASE &c : LINE_CASES)
    {
        SCOPED_TRACE(c.name);
        WND w = {.x1 = 13, .y1 = 13, .x2 = 38, .y2 = 13, .colour = 3};
        wnd_open(w);
        keys(c.keys);
        char buffer[32];
        // The filler makes a missing terminator show, above all in the cases that expect an empty
        // string.
        memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(wnd_getline(w, buffer, c.max, c.mode), c.result);
        EXPECT_STREQ(buffer, c.buffer);
        EXPECT_EQ(screen_row(13).substr(13, 4), c.echo);
        wnd_close(w);
    }
}

TEST_F(KbdTest, GetlineReadsNoKeyPastItsMaximum)
{
    WND w = {.x1 = 10, .y1 = 1, .x2 = 27, .y2 = 1, .colour = 3};
    wnd_open(w);
    type("abcdefghijklmnop");
    // Fifteen characters and the terminator fill this exactly. The sixteenth typed key must stay
    // queued for the kbd_get below.
    char buffer[16];
    EXPECT_EQ(wnd_getline(w, buffer, 15, 0), 15);
    EXPECT_STREQ(buffer, "abcdefghijklmno");
    EXPECT_EQ(kbd_get(), 'p');
}

TEST_F(KbdTest, GetlineBacksUpToTheRowAbove)
{
    WND w = {.x1 = 10, .y1 = 1, .x2 = 12, .y2 = 2, .colour = 3};
    wnd_open(w);
    // The window is three cells wide, so 'd' lands alone on row 2. The first backspace blanks it;
    // the second has to cross to column 12 of row 1 and blank 'c', leaving "ab" and a count of 2.
    keys({'a', 'b', 'c', 'd', W_BS, W_BS, W_RET});
    char buffer[16];
    EXPECT_EQ(wnd_getline(w, buffer, 15, 0), 2);
    EXPECT_EQ(screen_row(1).substr(10, 3), "ab ");
    EXPECT_EQ(screen_row(2).substr(10, 3), "   ");
}
