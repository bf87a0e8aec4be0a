// speaker_sound.h -- the PC speaker's sound, made sample by sample.
//
// Timer channel 2 drives the speaker with a square wave of
// PLAT_TIMER_HZ / divisor Hz while both gate bits of port 61h are set. The
// square is made band-limited (each step smoothed over a sample by a
// polynomial, so no alias folds back into the audible band), faded in and out
// over two milliseconds so that switching never clicks, and then filtered as a
// small speaker cone sounds: a high-pass near 120 Hz and a low-pass near
// 4.5 kHz.
//
// The program's port writes come with the time they were made. A player
// turns those times into sample positions, so each change of the sound
// starts on its own sample whatever the size of the buffers the sound
// card asks for. Nothing here knows the audio device.

#pragma once

#include "platform/platform.h"

#include <atomic>
#include <cstdint>

constexpr double SPEAKER_CLOCK = PLAT_TIMER_HZ;

struct SPEAKER
{
    double rate;  // samples a second
    double phase; // of the square, 0-1
    double level; // fade, 0 silent to 1 sounding
    double hp_in; // high-pass: last input and output
    double hp_out;
    double lp1; // two low-pass stages
    double lp2;
    uint16_t divisor; // channel 2's divisor
    int on;           // both gate bits set
};

// Starts a silent speaker at a sample rate.
void speaker_init(SPEAKER &s, double rate);

// The divisor and gate from the next sample on. Opening the gate starts
// the counter afresh, as the timer does.
void speaker_set(SPEAKER &s, uint16_t divisor, int on);

// Makes frames samples (mono, -1 to 1) of the sound as set.
void speaker_render(SPEAKER &s, float *out, int frames);

// 1 when the speaker is silent and its filters have settled: it makes
// exact zeros until it is set sounding again.
int speaker_settled(const SPEAKER &s);

// A port write as the sound sees it: the state of divisor and gate from
// a moment of the host's monotonic clock, in nanoseconds.
struct SPEAKER_EVENT
{
    int64_t time;
    uint16_t divisor;
    uint8_t on;
};

// The writes on their way from the program to the sound card: one thread
// adds, one takes, neither waits.
constexpr int SPEAKER_QUEUE_SIZE = 512;

struct SPEAKER_QUEUE
{
    SPEAKER_EVENT events[SPEAKER_QUEUE_SIZE];
    std::atomic<uint32_t> head; // the next to take
    std::atomic<uint32_t> tail; // the next free place
};

// Adds a write; 0 when the queue is full and the write is lost.
int speaker_queue_push(SPEAKER_QUEUE &q, const SPEAKER_EVENT &e);

// Writes waiting.
int speaker_queue_count(const SPEAKER_QUEUE &q);

// The oldest write without taking it; 0 when none waits.
int speaker_queue_peek(const SPEAKER_QUEUE &q, SPEAKER_EVENT &e);

// Takes the oldest write.
void speaker_queue_pop(SPEAKER_QUEUE &q);

// A speaker fed by the queue, buffer after buffer. Host time maps onto
// sample positions by one straight line, so the space between two writes
// is kept to the sample: the line is placed when a sound begins, so that
// a write made just after a buffer is asked for still falls in the next
// one with a margin to spare, and moved on only when the card asks for a
// buffer earlier than the margin allows.
struct SPEAKER_PLAYER
{
    SPEAKER speaker;
    int64_t next;         // first sample of the next buffer
    int64_t margin;       // samples a buffer may be asked for early
    int64_t last_call;    // host time of the last buffer asked for
    int primed;           // 1 once the card has asked after a wait
    int anchored;         // 1 while the line is placed
    int64_t anchor_time;  // a host time on the line
    int64_t anchor_frame; // and its sample
    int64_t quiet;        // samples made settled with nothing waiting
};

// How much earlier than its time the sound card may ask for a buffer
// before the line moves; each write is heard that much later.
constexpr double SPEAKER_MARGIN_SECONDS = 0.002;

// Settled silence after which the player may be stopped.
constexpr double SPEAKER_HOLD_SECONDS = 0.5;

// Starts a player at a sample rate, as at the opening of the device.
void speaker_player_init(SPEAKER_PLAYER &p, double rate);

// The sample that host time t falls on.
int64_t speaker_frame_at(const SPEAKER_PLAYER &p, int64_t t);

// Fills one buffer of frames samples asked for at host time now, each
// waiting write at its own sample. 1 once the speaker has been silent and
// settled for the hold with nothing waiting: the device may be stopped.
int speaker_fill(SPEAKER_PLAYER &p, SPEAKER_QUEUE &q, float *out, int frames,
                 int64_t now);
