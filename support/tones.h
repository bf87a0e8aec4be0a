// tones.h -- the PC speaker on timer channel 2: notes, the player of
// tunes, and the bell.
//
// A tune is a run of (note, length) byte pairs ended by a length of 0. The
// low nibble of a note picks a divisor of timer channel 2, the high nibble
// its octave (4 as listed, each step up halves the divisor); a divisor
// below 256 is a rest. A length counts units of 2 ticks (about 110 ms),
// and every entry starts when the tick count turns from even to odd.

#pragma once

#include <cstdint>

extern const uint16_t note_divisors[16];

// The bell's one short note.
extern const uint8_t TUNE_BEEP[];

// The channel 2 divisor of a note byte.
uint16_t note_divisor(uint8_t note);

// Plays a tune to its end and returns with the speaker off.
void play_tune(const uint8_t *tune);

// The bell of window text: one short note whatever the sound setting.
void beep();
