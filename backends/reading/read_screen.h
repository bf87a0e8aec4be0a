// read_screen.h -- the texts of a screen, and what of them is new.
//
// The texts that have newly appeared on a screen are told as lines,
// once, in reading order, the lines a box has wrapped joined again; a
// menu item or a slot that has just been highlighted follows them alone
// on a line.

#pragma once

#include "backends/reading/reading.h"
#include "platform/screen_text.h"

#include <cstdint>

// What has been told of the screen so far.
constexpr int READ_MAX_TEXTS = 25 * 20;
constexpr int READ_TEXT_SIZE = 44;
constexpr uint8_t READ_NO_FRAME = 0xFF;

struct READ_TEXT
{
    uint8_t row;
    uint8_t column;      // where the text starts
    uint8_t room;        // cells from its start to the end of its box
    uint8_t box_left;    // where its box's row starts: inside the frame,
                         // or where its run of text cells does
    uint8_t box_top;     // the row of its box's frame, READ_NO_FRAME
    uint8_t highlighted; // 1 when it stands out of its box by inverse
    uint8_t blank;       // 1 for an empty field, told as "(blank)"
    char text[READ_TEXT_SIZE];
};

// A framed box on the screen, its frame included.
struct READ_RECT
{
    uint8_t top, left, bottom, right;
};

constexpr int READ_MAX_RECTS = 16;
constexpr int READ_MAX_COVERS = 4;

// A box opened over texts that had been told, the rest of them staying as
// they were: what had been told under it, cell by cell (0 for nothing),
// so that what it uncovers as it closes is known to have been told.
struct READ_COVER
{
    READ_RECT rect;
    char under[25][40];
};

struct READ_SCREEN
{
    READ_TEXT texts[READ_MAX_TEXTS];
    int count;
    READ_RECT rects[READ_MAX_RECTS]; // its framed boxes
    int rect_count;
    READ_COVER covers[READ_MAX_COVERS]; // the boxes open over told texts
    int cover_count;
};

// The texts of a screen read as cells, in reading order. A text is a run
// of cells read as characters on one row, between the line frame, cells
// of a picture, changes of inverse and three spaces or more, with a
// letter or digit in it;
// the spaces at its ends are left off, and the text cursor '_' at its
// end. An empty field is told as "(blank)": in a framed box, the row
// highlighted with nothing on it (a line being typed in), or a run of
// '_' alone in a box that has a row highlighted (the roster's free
// slots; a box with no highlight has nothing to choose, and its '_' are
// a rule under a heading). The screen's whole frames are its rects.
void read_texts(const SCREEN_CELL cells[25][40], READ_SCREEN &s);

// Tells say, a line each, what of now was not on before. The rows a
// box has wrapped are joined again into one text first, on both screens,
// so that a text is told whole even when some of its rows were on
// before: a row goes on into the next row of its box when the next's
// first word would not have fitted after it, and the next starts with no
// capital, or the row stops short of a sentence's end (on a letter or a
// comma) in a box with nothing highlighted (a menu's items start with
// capitals and stop on letters). New texts come in reading order, a text
// that grew at its end, as typing makes it, told by what was added; then
// the texts newly highlighted, and a highlighted text told among others
// again, to say which of them is chosen. A box opened over told texts,
// the rest staying, covers them: what of them shows beside it, and what
// it uncovers as it closes, is not told again unless it changed. The
// boxes still open are kept in now's covers. Returns the lines told.
int read_tell(const READ_SCREEN &before, READ_SCREEN &now, READ_LINE say);
