// term_screen.h -- the terminal's two views of the screen: the picture
// drawn with ncurses (term_view) and the reading's plain lines
// (backends/reading), which the polls show and the bell rings in.

#pragma once

#include <cstdint>
#include <termios.h>

// Starts the view of mode (a TERM_MODE) with ncurses reading the keys,
// the cells read with glyphs, on a terminal found in modes; 1, -1 when
// ncurses knows not the terminal, -2 after saying on standard error why
// not.
int term_screen_start(int mode, const uint8_t (*glyphs)[8],
                      const struct termios &modes);

// Puts the terminal back as it was found.
void term_screen_stop();

// Shows the frame if it has changed since last shown, or when force.
void term_show(int force);

// Rings the bell; says the bell's state.
void term_ring();
void term_tell_bell(int on);

// Sets the reading's modes again after the program was continued.
void term_resume();
