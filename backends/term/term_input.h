// term_input.h -- the terminal's keys into the BIOS buffer.

#pragma once

// Reads the terminal's input without waiting; Esc alone is told from the
// start of a key's sequence by a short wait for the rest.
void term_input_start();

// The keys that have come, into the BIOS buffer; 1 when any came. A
// resize shows the screen again and Ctrl-G turns the bell on or off.
int term_take_keys();
