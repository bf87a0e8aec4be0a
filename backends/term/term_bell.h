// term_bell.h -- the speaker as the terminal's bell.
//
// The bell rings when the speaker starts after a rest, so that a tune
// rings once and not for every note; Ctrl-G turns it on and off.

#pragma once

// Starts with the speaker at rest long enough for the first note to ring.
void term_bell_start();

// Turns the bell on or off and says so in the view.
void term_bell_toggle();
