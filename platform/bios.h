// bios.h -- the machine state that both backends share behind the seam.
//
// The video services, the keyboard buffer and the file services work the
// same whatever presents the frame, so they are written once here. A
// backend supplies only what differs: where keys come from, the clock, the
// speaker and the end of the program. Not for the game: only platform/
// includes this header.

#pragma once

#include <cstdint>

// What the video services have set, read by a backend to present the frame.
struct BIOS_VIDEO
{
    uint8_t mode;         // display mode last set (0x04 or 0x02)
    uint8_t palette;      // palette selected by the palette service, 0 or 1
    uint8_t background;   // background value: colour in bits 0-3, bit 4
                          // brightens colours 1-3
    uint8_t mode_control; // last value written to port 3D8h
    uint8_t cursor_row;
    uint8_t cursor_col;
    const uint8_t *graphics_chars; // shapes of codes 128-255, or null
    uint8_t green;        // 1 when a green monochrome monitor is attached
};

extern BIOS_VIDEO bios_video;

// The CGA colour numbers (0-15) that pixel values 0-3 show now.
void bios_colour_numbers(uint8_t numbers[4]);

// The four colours (0x00RRGGBB) that pixel values 0-3 show now, on the
// monitor attached.
void bios_colours(uint32_t rgb[4]);

// The colour of a CGA colour number on a colour display, and on a green
// monochrome one.
uint32_t bios_rgb(uint8_t number);
uint32_t bios_green(uint8_t number);

// The break handler set by the program, or null.
extern void (*bios_break_handler)();

// Timer channel 2 and port 61h as the program has set them.
struct BIOS_SPEAKER
{
    uint8_t port61;
    uint16_t divisor;
    int latch_bytes; // bytes of a divisor still to come on port 42h
};

extern BIOS_SPEAKER bios_speaker;

// Told when channel 2 has a new divisor (gate 0) or the gate bits of port
// 61h have changed (gate 1).
void backend_speaker_changed(int gate);

// The pixel value 0-3 at (x, y) of the frame.
int bios_pixel(int x, int y);

// Writes the frame as a 320x200 PNG in the colours now shown; 1 or -1.
int bios_write_png(const char *path);

// The same of a copy of the frame in the colours rgb (0x00RRGGBB for the
// pixel values 0-3), for a thread other than the program's.
int bios_write_png_of(const char *path, const uint8_t *frame,
                      const uint32_t rgb[4]);

// The BIOS keyboard buffer holds 15 keys; a 16th is dropped (returns 0).
int bios_key_push(uint16_t key);
int bios_key_count();

// Called when the program asks for a key and the buffer is empty: the
// backend may push keys that have arrived.
void backend_keys_wanted();

// The directory that file names are relative to ("" = the current one).
void bios_file_dir(const char *dir);

// A second directory that files are read from when the first has no file
// of the name (the installed data files), except the names skip picks
// (null: none); "" for none.
void bios_read_dir(const char *dir, int (*skip)(const char *name));

// A disk with room for only so many more bytes (-1: as much as the host
// has), so that writes come out short.
void bios_write_room(long bytes);

// A disk on which no file can be created (0: as the host allows).
void bios_fail_creates(int on);

// Puts the video, keyboard and file state back as at power-on.
void bios_reset();
