// tune.h -- the game's tunes: the answer tunes, and Silence for when the
// sound is off.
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

// Plays the tune, or Silence of the same kind of pause when the player's
// sound choice is off (sound_is_off, game.h).
void play_sound(const uint8_t *tune);

// One of the four right-answer tunes, or one of the two wrong ones, at
// random, through play_sound.
void tune_right();
void tune_wrong();
