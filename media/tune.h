// tune.h -- the game's tunes: the answer tunes, Silence and the sound
// setting.
//
// The tunes are played on the speaker (support/tones.h, which also
// describes their bytes). With the sound off, Silence takes a tune's
// place: a pause, so play keeps its pace.

#pragma once

#include <cstdint>

extern const uint8_t TUNE_RIGHT1[];
extern const uint8_t TUNE_RIGHT2[];
extern const uint8_t TUNE_RIGHT3[];
extern const uint8_t TUNE_RIGHT4[];
extern const uint8_t TUNE_WRONG1[];
extern const uint8_t TUNE_WRONG2[];
extern const uint8_t TUNE_SILENCE[];

// The player's sound setting, 0 on and 1 off; set once by the start of a
// game from the player record.
extern int16_t sound_setting;

// Plays the tune, or Silence of the same kind of pause when the sound is
// off.
void play_sound(const uint8_t *tune);

// One of the four right-answer tunes, or one of the two wrong ones, at
// random, through play_sound.
void tune_right();
void tune_wrong();
