// screen_text.h -- the frame read back as 40x25 characters of text.
//
// For any backend or tool that shows or compares the screen as text: the
// headless driver's snapshots, the terminal's picture and reading, the
// tests. Not for the game.

#pragma once

#include <cstdint>

// One cell as text. A cell reads as the printable character whose glyph
// in the table (codes 0-0x9F, 8 bytes each), drawn opaque or inverse in
// one colour on colour 0, gives its pixels; the line-frame glyphs
// 0x81-0x86 read as '+', '-' and '|'; any other cell reads as '#'. A cell
// of one colour all over reads as an inverse space, one of colour 0 alone
// as a plain space.
struct SCREEN_CELL
{
    char ch;         // the character it reads as
    uint8_t glyph;   // the code of the glyph it reads as, 0 for none
    uint8_t colour;  // the pixel value 1-3 of a cell read as a character,
                     // 0 for a blank cell and for one read as '#'
    uint8_t inverse; // 1 when the glyph reads drawn inverse, its own
                     // pixels colour 0 and the rest coloured
};

// The screen cell by cell.
void screen_text_cells(const uint8_t (*glyphs)[8], SCREEN_CELL cells[25][40]);

// The screen as text: 25 lines of 40 characters and a NUL each.
void screen_text_read(const uint8_t (*glyphs)[8], char lines[25][41]);

// Which cells read inverse: 25 lines of 40 and a NUL, '*' for a cell read
// inverse and ' ' for any other; tests and drivers see a highlight by it.
void screen_text_inverse(const uint8_t (*glyphs)[8], char lines[25][41]);
