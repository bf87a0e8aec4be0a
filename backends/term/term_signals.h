// term_signals.h -- the terminal's signals, and what puts the terminal
// back from them.
//
// A stop signal (SIGINT and SIGQUIT from the keyboard's Ctrl-C and
// Ctrl-\, SIGTERM, SIGHUP when the terminal or its connection goes) is
// only noted, for the polls to switch the machine off. A crash signal
// puts the terminal back before the crash goes on; Ctrl-Z in the reading
// puts it back while the program is stopped. A handler may only write
// and set the modes, so what puts the terminal back is kept ready here.

#pragma once

#include <termios.h>

// Keeps the terminal's modes as they are now, to put back; the modes
// kept (all 0 when the input has none).
const struct termios &term_keep_modes();

// Adds a terminfo string to what puts the terminal back, written to the
// descriptor fd (the picture's standard output, the reading's terminal).
void term_add_restore(const char *capability);
void term_restore_to(int fd);

// Puts the terminal back: the strings, when strings, and the modes kept.
void term_put_back(int strings);

// Catches the signals; the reading also Ctrl-Z's.
void term_signals_start(int reading);

// 1 once a stop signal has come.
int term_stop_told();

// 1 once after the program was continued from a Ctrl-Z.
int term_take_continued();
