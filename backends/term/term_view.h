// term_view.h -- the screen drawn in the terminal with ncurses.
//
// The 40x25 cells, two columns each on a terminal of 80 columns, one on
// a narrower one of at least 40; a smaller terminal is told the size the
// game needs. Text cells show their characters, inverse ones inverse, in
// the colours the terminal has nearest the CGA's; the rest as quadrant
// blocks (spaces of the main colour where the locale has no Unicode).

#pragma once

#include <cstdint>

// Starts the colours on the screen ncurses has opened; glyphs read the
// cells.
void view_start(const uint8_t (*glyphs)[8]);

// Draws the frame if it, its colours or the terminal's size have
// changed since last drawn, or when force.
void view_show(int force);

// The line below the screen when the terminal has one: the bell's state.
void view_bell_state(int on);

// Rings the terminal's bell.
void view_bell();
