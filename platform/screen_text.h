// screen_text.h -- the frame read back as 40x25 characters of text.
//
// For any backend or tool that shows or compares the screen as text: the
// headless driver's snapshots, the tests.

#pragma once

#include <cstdint>

// The screen as text: 25 lines of 40 characters and a NUL each. A cell
// reads as the printable character whose glyph in glyphs (codes 0-0x9F,
// 8 bytes each), drawn opaque or inverse in one colour, gives its pixels;
// the line-frame glyphs 0x81-0x86 read as '+', '-' and '|'; any other
// cell reads as '#'.
void screen_text_read(const uint8_t (*glyphs)[8], char lines[25][41]);
