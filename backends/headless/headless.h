// headless.h -- the backend without a display, and its controls.
//
// The frame lives in memory, the clock is virtual, keys come from the
// program that drives the game, the speaker is a log of what the ports
// were told, and files live in a run directory. The controls here are for
// the driver and the tests only; the game sees nothing but the seam.
//
// Virtual time: the tick count moves only while the program reads it, one
// tick for every read after the first that saw a count, so a wait on the
// clock passes at once and the same keys always give the same run.

#pragma once

#include <cstdint>

// A change of the speaker: a divisor loaded into timer channel 2, or the
// gate bits of port 61h switched on or off.
struct SPEAKER_EVENT
{
    uint32_t tick;    // tick count the program last saw
    uint16_t divisor; // channel 2 divisor in force
    uint8_t on;       // 1 while bits 0 and 1 of port 61h are both set
    uint8_t is_gate;  // 1 for a gate change, 0 for a divisor load
};

constexpr int SPEAKER_LOG_SIZE = 4096;

// Puts the machine back as at power-on: blank frame, empty keyboard,
// tick count 0, empty speaker log, files in the current directory.
void headless_reset();

// The directory the program's file names are relative to.
void headless_set_dir(const char *dir);

// Lets the next file writes put only this many more bytes on the disk, as
// a full disk would; -1 lifts the limit.
void headless_set_disk_room(long bytes);

// No file can be created while on, as on a disk whose folder is full.
void headless_set_create_fails(int on);

// Sets the tick count; the program's next read sees this value.
void headless_set_ticks(uint32_t ticks);
uint32_t headless_ticks();

// Puts a key word (scan << 8 | character) into the BIOS buffer; 0 when
// the buffer's 15 places are taken.
int headless_push_key(uint16_t key);

// Where keys come from when the program asks and the buffer is empty:
// the source returns a key word to deliver, or -1 for none now. The
// default source has none.
void headless_set_key_source(int (*source)());

// Called by plat_exit before the process ends, with the exit code.
void headless_set_exit_hook(void (*hook)(int code));

// Called at every poll of the program, of the keyboard or the clock,
// before it is answered: where a host with a real clock takes its news
// and looks at the frame.
void headless_set_poll_hook(void (*hook)());

// The speaker log since the last reset.
int headless_speaker_count();
const SPEAKER_EVENT &headless_speaker_event(int i);
