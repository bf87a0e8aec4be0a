// term_read.h -- the screen as plain lines, for screen readers and
// Braille displays.
//
// No cursor addressing and no colours: each time the frame has changed,
// the texts that have newly appeared on it are written as lines, once,
// in reading order, the lines a box has wrapped joined again; a menu
// item or a slot that has just been highlighted follows them alone on a
// line; a picture is told by its name only.

#pragma once

#include "platform/screen_text.h"

#include <cstdint>
#include <cstdio>

// What has been told of the screen so far.
constexpr int READ_MAX_TEXTS = 25 * 20;
constexpr int READ_TEXT_SIZE = 44;

struct READ_TEXT
{
    uint8_t row;
    uint8_t column;      // where the text starts
    uint8_t room;        // cells from its start to the end of its box
    uint8_t highlighted; // 1 when it stands out of its box by inverse
    char text[READ_TEXT_SIZE];
};

struct READ_SCREEN
{
    READ_TEXT texts[READ_MAX_TEXTS];
    int count;
};

// The texts of a screen read as cells, in reading order. A text is a run
// of cells read as characters on one row, between the line frame, cells
// of a picture, changes of inverse and three spaces or more, with a
// letter or digit in it;
// the spaces at its ends are left off, and the text cursor '_' at its
// end; a run of '_' alone in a framed box is an empty field, told as
// "(blank)".
void read_texts(const SCREEN_CELL cells[25][40], READ_SCREEN &s);

// Writes to out, a line each, what of now was not on before: new texts
// in reading order (lines of a box wrapped onto the next joined again,
// when the next starts with no capital),
// then texts newly highlighted; a text that grew at its end, as typing
// makes it, is told by what was added. Returns the lines written.
int read_tell(const READ_SCREEN &before, const READ_SCREEN &now, FILE *out);

// Starts the reading, its lines written to out.
void read_start(FILE *out, const uint8_t (*glyphs)[8]);

// Tells what has appeared if the frame has changed since last told:
// first the name of a picture just drawn, if namer (when not null) gives
// one, then the texts.
void read_show(const char *(*namer)());

// Writes a line of the backend's own (the bell's state).
void read_say(const char *line);
