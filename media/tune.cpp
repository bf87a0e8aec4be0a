// tune.cpp -- the tunes and the sound setting.

#include "media/tune.h"
#include "game/game.h"
#include "support/tones.h"

// Each answer tune ends with a rest of 10 units: the pause after it
// belongs to the tune.
const uint8_t TUNE_RIGHT1[] = {0x46, 1, 0x4B, 1, 0x4F, 1, 0x56, 2,  0x58, 1,
                               0x5A, 1, 0x58, 1, 0x56, 1, 0x00, 10, 0,    0};
const uint8_t TUNE_RIGHT2[] = {0x41, 1,    0x3B, 1,    0x3A, 1, 0x41,
                               1,    0x46, 1,    0x00, 10,   0, 0};
const uint8_t TUNE_RIGHT3[] = {0x46, 1,    0x4B, 1,    0x4F, 1, 0x4D,
                               1,    0x4B, 1,    0x00, 10,   0, 0};
const uint8_t TUNE_RIGHT4[] = {0x49, 1,    0x4D, 1,    0x49, 1, 0x4D,
                               1,    0x54, 1,    0x00, 10,   0, 0};
const uint8_t TUNE_WRONG1[] = {0x3D, 1, 0x3B, 1, 0x3A, 2, 0x00, 10, 0, 0};
const uint8_t TUNE_WRONG2[] = {0x3B, 2, 0x3A, 3, 0x00, 10, 0, 0};
const uint8_t TUNE_SILENCE[] = {0x00, 16, 0, 0};

void play_sound(const uint8_t *tune)
{
    play_tune(sound_is_off() ? TUNE_SILENCE : tune);
}

void tune_right()
{
    static const uint8_t *const RIGHT[4] = {TUNE_RIGHT1, TUNE_RIGHT2,
                                            TUNE_RIGHT3, TUNE_RIGHT4};
    play_sound(RIGHT[random(4)]);
}

void tune_wrong()
{
    play_sound(random(2) == 0 ? TUNE_WRONG1 : TUNE_WRONG2);
}
