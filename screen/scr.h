// scr.h -- the CGA 320x200 four-colour frame as 40x25 cells of 8x8 pixels.
//
// Everything the program shows is drawn here, cell by cell, from the glyph
// table; pictures and figures write frame bytes through row_offsets. The
// frame is interlaced as platform.h lays it out (plat_row_start).
// A cell line is two bytes, the left four pixels in the first. Positions
// are absolute cells, columns 0-39 and rows 0-24; runs that leave the grid
// are clipped.

#pragma once

#include <cstdint>

// Attribute byte: colour 0-3 in the low bits and these style bits.
enum ATTR_BIT
{
    ATTR_INVERSE = 0x10, // opaque with the roles swapped
    ATTR_ERASE = 0x20,   // glyph pixels become 0, the rest stays
    ATTR_OVER = 0x40     // glyph pixels take the colour, the rest stays
};

// Attribute arguments of the window operations that name the window's own.
constexpr int ATTR_DEFAULT = -1;
constexpr int ATTR_CURRENT = -2;

constexpr int SCR_COLUMNS = 40;
constexpr int SCR_ROWS = 25;
constexpr int SCR_GLYPHS = 160;

extern const uint16_t (&row_offsets)[200];
extern const uint8_t nibble_expand[16];
extern const uint16_t colour_fill[4];
extern const uint8_t font8x8[SCR_GLYPHS][8];

// The solid block the BIOS XORs as its graphics character 0x80.
extern const uint8_t xor_block[8];

// The glyph drawn as a window's text cursor.
extern uint8_t cursor_glyph;

// 1 for a colour monitor, 0 for a green one: whether pictures set their
// own palettes. Read only: scr_set_monitor sets it.
extern const uint8_t &color_flag;

// The monitor the pictures are drawn for, 0 colour or 1 green as the
// player record's monitor counts: color_flag is its opposite, and the
// machine is told the same (plat_monitor), so that the frame shows in
// the colours the pictures were drawn for. The one place both are set.
void scr_set_monitor(int green);

// Brings up the graphics screen, blank, with the font in use. Called once
// by the start-up before anything is drawn; the start-up then opens the
// full-screen window on it.
void scr_init();

// Back to the 80x25 text mode; called last by the closing sequence.
void scr_text_mode();

// Draws glyph code into count cells from (x, y) rightwards in attr.
void scr_glyph(int code, int x, int y, int count, int attr);

// Draws the glyphs of a NUL-terminated text from (x, y); no control codes.
void scr_puts(const char *text, int x, int y, int attr);

// Inverts count cells from (x, y) by XOR with the colour found in them,
// or with fallback when they hold only colour 0. Twice restores them when
// they hold only colour 0 and the fallback colour.
void scr_xor_cells(int x, int y, int count, int fallback);

// Copies the w x h cell rectangle at (x, y) to buffer (16 bytes a cell):
// its even pixel rows from the top, then its odd ones.
void scr_save_rect(uint8_t *buffer, int x, int y, int w, int h);

// Copies such a buffer back to the same rectangle.
void scr_restore_rect(const uint8_t *buffer, int x, int y, int w, int h);

// Moves the w x h cell rectangle at (x, y) up one cell row; its bottom row
// becomes colour 0.
void scr_scroll_up(int x, int y, int w, int h);
