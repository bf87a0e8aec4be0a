// term_cells.h -- the frame as a terminal shows it: the terminal colours
// of the CGA's, each cell read as text shown as its character, and the
// rest of the picture as blocks of quadrants.
//
// A cell of the screen is 8x8 pixels, as wide as it is high; a terminal's
// character is about twice as high as wide, so a cell takes two columns
// of one row where the terminal is wide enough (80 columns), else one.
// Nothing here draws: the view (term_view) puts what this says on the
// terminal through ncurses.

#pragma once

#include "platform/screen_text.h"

#include <cstdint>

// What ncurses counts as the colours of a direct-colour terminal.
constexpr int TERM_DIRECT_COLOURS = 1 << 24;

// The terminal colour nearest to rgb (0xRRGGBB) on a terminal of so many
// colours: rgb itself with direct colour; with 256, a colour of the
// 6x6x6 cube or of the grey ramp (16-255, the ones no theme changes);
// with 16, one of the eight colours or their bright forms; with 8, one
// of the eight; -1 with fewer.
int term_colour(uint32_t rgb, int colours);

// The pieces of the line frame, drawn with the terminal's own line
// characters.
enum TERM_LINE
{
    LINE_NONE,
    LINE_ACROSS,
    LINE_DOWN,
    LINE_TOP_LEFT,
    LINE_TOP_RIGHT,
    LINE_BOTTOM_LEFT,
    LINE_BOTTOM_RIGHT
};

// What one terminal column of a cell read as text shows.
struct TERM_TEXT
{
    char ch;      // a printable character, when line is LINE_NONE
    uint8_t line; // a TERM_LINE piece
};

// The columns (1 or 2) that show a cell read as text. The character
// stands in the first and a space after it; a piece of the line frame
// is drawn across both, as the frame's own glyphs run.
void term_text(const SCREEN_CELL &c, int columns, TERM_TEXT out[2]);

// A terminal character showing part of a picture: 2x2 quadrants, each
// in one of two pixel values.
struct TERM_BLOCK
{
    uint8_t quadrants; // set bits show fg: 1 top left, 2 top right,
                       // 4 bottom left, 8 bottom right
    uint8_t fg;        // pixel value 0-3 of the quadrants set
    uint8_t bg;        // pixel value of the others
};

// The block for the w x h pixels of the frame at (x, y) (w and h even).
// Each quadrant takes the value most of its pixels have, the higher on a
// tie, so that a thin line shows over colour 0; the value most quadrants
// have is the background, the next the foreground (the higher on a
// tie), and a quadrant of a third value is drawn in the foreground.
TERM_BLOCK term_block(int x, int y, int w, int h);

// The Unicode character of a set of quadrants: a space, a quadrant
// character (U+2596-U+259F), a half block or the full block.
uint32_t term_quadrant_char(uint8_t quadrants);
