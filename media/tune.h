// tune.h -- speaker tunes and pauses, timed by the BIOS clock's ticks.
//
// A tune is a run of (note, length) byte pairs ended by a length of 0. The
// low nibble of a note picks a divisor of timer channel 2, the high nibble
// its octave (4 as listed, each step up halves the divisor); a divisor
// below 256 is a rest. A length counts units of 2 ticks (about 110 ms),
// and every entry starts when the tick count turns from even to odd.

#pragma once

#include <cstdint>

extern const uint16_t note_divisors[16];

extern const uint8_t TUNE_RIGHT1[];
extern const uint8_t TUNE_RIGHT2[];
extern const uint8_t TUNE_RIGHT3[];
extern const uint8_t TUNE_RIGHT4[];
extern const uint8_t TUNE_WRONG1[];
extern const uint8_t TUNE_WRONG2[];
extern const uint8_t TUNE_SILENCE[];
extern const uint8_t TUNE_BEEP[];

// The channel 2 divisor of a note byte.
uint16_t note_divisor(uint8_t note);

// Plays a tune to its end and returns with the speaker off.
void play_tune(const uint8_t *tune);

// Plays the tune, or Silence of the same kind of pause when the player
// has turned the sound off.
void play_sound(const uint8_t *tune);

// One of the four right-answer tunes, or one of the two wrong ones, at
// random, through play_sound.
void tune_right();
void tune_wrong();

// The bell of window text: one short note whatever the sound setting.
void beep();

// The low 16 bits of the BIOS tick count.
uint16_t clock_ticks();

// 1 once at each second mark (every 18 ticks), else 0; never waits.
int second_passed();

// Returns after n second marks.
void wait_seconds(int n);
