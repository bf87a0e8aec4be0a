// tune.cpp -- the note table, the tunes, the player and the clock waits.

#include "media/tune.h"
#include "game/game.h"
#include "platform/platform.h"
#include "players/player.h"

// Equal-tempered semitones from A3 to B4 as divisors of the 1.19318 MHz
// timer clock. A#3 is 5120 where the nearest whole number is 5119; the
// tunes were written with 5120.
const uint16_t note_divisors[16] = {
    0,    5424, 5120, 4832, 4561, 4305, 4063, 3835,
    3620, 3417, 3225, 3044, 2873, 2712, 2560, 2416,
};

// Each answer tune ends with a rest of 10 units: the pause after it
// belongs to the tune.
const uint8_t TUNE_RIGHT1[] = {0x46, 1, 0x4B, 1, 0x4F, 1, 0x56, 2, 0x58, 1,
                               0x5A, 1, 0x58, 1, 0x56, 1, 0x00, 10, 0, 0};
const uint8_t TUNE_RIGHT2[] = {0x41, 1, 0x3B, 1, 0x3A, 1, 0x41, 1,
                               0x46, 1, 0x00, 10, 0,    0};
const uint8_t TUNE_RIGHT3[] = {0x46, 1, 0x4B, 1, 0x4F, 1, 0x4D, 1,
                               0x4B, 1, 0x00, 10, 0,    0};
const uint8_t TUNE_RIGHT4[] = {0x49, 1, 0x4D, 1, 0x49, 1, 0x4D, 1,
                               0x54, 1, 0x00, 10, 0,    0};
const uint8_t TUNE_WRONG1[] = {0x3D, 1, 0x3B, 1, 0x3A, 2, 0x00, 10, 0, 0};
const uint8_t TUNE_WRONG2[] = {0x3B, 2, 0x3A, 3, 0x00, 10, 0, 0};
const uint8_t TUNE_SILENCE[] = {0x00, 16, 0, 0};
const uint8_t TUNE_BEEP[] = {0x39, 1, 0, 0};

// The tick count at the last second mark reported.
static uint16_t last_mark;

uint16_t note_divisor(uint8_t note)
{
    // Shifted in 16 bits: what falls out is lost.
    uint16_t d = note_divisors[note & 15];
    int octave = note >> 4;
    if (octave > 4)
    {
        return (uint16_t)(d >> (octave - 4));
    }
    return (uint16_t)(d << (4 - octave));
}

static void wait_parity(int odd)
{
    while ((clock_ticks() & 1) != odd)
    {
    }
}

static void speaker(int on)
{
    uint8_t v = plat_speaker_port_in();
    plat_speaker_port_out(on ? (uint8_t)(v | 3) : (uint8_t)(v & ~3));
}

void play_tune(const uint8_t *tune)
{
    wait_parity(0);
    for (const uint8_t *e = tune;; e += 2)
    {
        uint16_t d = note_divisor(e[0]);
        int length = e[1];
        // Each entry begins as the count turns odd; the end entry too
        // loads its divisor.
        wait_parity(1);
        plat_timer_control(0xB6);
        plat_timer2_data((uint8_t)d);
        plat_timer2_data((uint8_t)(d >> 8));
        if (length == 0)
        {
            break;
        }
        speaker((d >> 8) != 0);
        wait_parity(0);
        while (--length > 0)
        {
            wait_parity(1);
            wait_parity(0);
        }
    }
    speaker(0);
}

void play_sound(const uint8_t *tune)
{
    play_tune(player.sound != 0 ? TUNE_SILENCE : tune);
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

void beep()
{
    play_tune(TUNE_BEEP);
}

uint16_t clock_ticks()
{
    return (uint16_t)plat_ticks();
}

int second_passed()
{
    uint16_t t = clock_ticks();
    // The count is read as signed: from 32768 on the marks fall where the
    // remainder by 18 is 16, so one second is 16 ticks long.
    if ((int16_t)t % 18 == 0 && t != last_mark)
    {
        last_mark = t;
        return 1;
    }
    return 0;
}

void wait_seconds(int n)
{
    for (int i = 0; i < n; i++)
    {
        while (!second_passed())
        {
        }
    }
}
