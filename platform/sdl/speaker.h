// speaker.h -- the PC speaker's sound, made sample by sample.
//
// Timer channel 2 drives the speaker with a square wave of 1193180 /
// divisor Hz while both gate bits of port 61h are set. The square is made
// band-limited (each step smoothed over a sample by a polynomial, so no
// alias folds back into the audible band), faded in and out over two
// milliseconds so that switching never clicks, and then filtered as a
// small speaker cone sounds: a high-pass near 120 Hz and a low-pass near
// 4.5 kHz. Nothing here knows the audio device.

#pragma once

#include <cstdint>

struct SPEAKER
{
    double rate;     // samples a second
    double phase;    // of the square, 0-1
    double level;    // fade, 0 silent to 1 sounding
    double hp_in;    // high-pass: last input and output
    double hp_out;
    double lp1;      // two low-pass stages
    double lp2;
};

constexpr double SPEAKER_CLOCK = 1193180.0;

// Starts a speaker at a sample rate.
void speaker_init(SPEAKER &s, double rate);

// Renders frames samples (mono, -1 to 1) for a divisor and gate state.
void speaker_render(SPEAKER &s, float *out, int frames, uint16_t divisor,
                    int on);
