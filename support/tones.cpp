// tones.cpp -- the note table and the player of tunes.

#include "support/tones.h"
#include "platform/platform.h"
#include "support/clock.h"

// Equal-tempered semitones from A3 to B4 as divisors of the 1.19318 MHz
// timer clock. A#3 is 5120 where the nearest whole number is 5119; the
// tunes were written with 5120.
const uint16_t note_divisors[16] = {
    0,    5424, 5120, 4832, 4561, 4305, 4063, 3835,
    3620, 3417, 3225, 3044, 2873, 2712, 2560, 2416,
};

const uint8_t TUNE_BEEP[] = {0x39, 1, 0, 0};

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

void beep()
{
    play_tune(TUNE_BEEP);
}
