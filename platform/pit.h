// pit.h -- timer channel 2 and port 61h as the program has set them.
//
// The program makes its tones by loading a divisor of PLAT_TIMER_HZ into
// channel 2 and gating the channel onto the speaker through port 61h; a
// backend is told of each change (backend_speaker_changed) and sounds
// what the state here says. Not for the game: only platform/, backends/,
// tools/ and tests/ include this header.

#pragma once

#include <cstdint>

struct PIT_SPEAKER
{
    uint8_t port61;
    uint16_t divisor;
    int latch_bytes; // bytes of a divisor still to come on port 42h
};

extern PIT_SPEAKER pit_speaker;

// Channel 2 and the port as at power-on: silent, divisor 0.
void pit_reset();
