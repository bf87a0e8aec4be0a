// term.h -- the terminal backend's controls, for its main.
//
// The game plays in the terminal it is started from: keys come raw from
// the terminal, the clock is the host's, the speaker rings the
// terminal's bell (Ctrl-G turns it on and off), and the frame is shown
// either as a picture in colours (term_view) or, for screen readers and
// Braille displays, as plain lines of the texts that appear (the host's
// reading, backends/reading).
// One thread: every poll of the program's waits sleeps on the
// terminal's input until a key comes or the clock moves.

#pragma once

#include <cstdint>

enum TERM_MODE
{
    TERM_PICTURE, // the screen drawn in the terminal with ncurses
    TERM_READING  // plain lines written to standard output
};

// Readies the terminal for mode, reading cells with glyphs (codes
// 0-0x9F, 8 bytes each); 1, or -1 after saying on standard error why
// not (input is no terminal, or ncurses knows not its type). From now
// on the terminal is put back on every exit, also after a crash. The
// reading learns the figures' frames from the files the file services
// find, so the folders are set first.
int term_start(int mode, const uint8_t (*glyphs)[8]);
