// platform.h -- the seam between the game and the machine.
//
// Every service the program takes from DOS, the BIOS and the PC hardware
// is one plain function here, in the machine's own units: frame bytes,
// BIOS key words, tick counts, port values, file handles. Nothing above
// this header touches the host.
//
// The machine library (cga, keyboard, dos_files, pit) implements all of
// them but two, the same on every host. A backend provides the rest,
// which is all that differs from host to host: plat_ticks and plat_exit
// here, and backend_keys_wanted and backend_speaker_changed of backend.h.
// Each program links the game, the machine and exactly one backend.
//
// The one rule of control: the program never blocks in the host. Every
// wait of the game is a loop that polls plat_key_test or plat_ticks (and
// plat_key_read is such a loop), so those two calls are where a backend
// may sleep until something changes, yield to its host, pump its events
// and show the frame, and where the break handler is called.

#pragma once

#include <cstdint>

// The CGA frame: 16384 bytes of video memory in the interlaced 320x200
// four-colour layout, 80 bytes a pixel row of four pixels a byte, the
// leftmost in the top bits: even rows from offset 0, odd rows from 8192.
constexpr int PLAT_FRAME_SIZE = 16384;
constexpr int PLAT_ROW_BYTES = 80;
constexpr int PLAT_ODD_ROWS = 8192;

// The offset in the frame of pixel row y (0-199).
constexpr int plat_row_start(int y)
{
    return (y & 1) * PLAT_ODD_ROWS + (y >> 1) * PLAT_ROW_BYTES;
}

// The frame's bytes; the game reads and writes them directly.
uint8_t *plat_frame();

// BIOS video: set the display mode (0x04 320x200 graphics, 0x02 80x25
// text). Setting a mode clears the frame.
void plat_set_mode(uint8_t mode);

// BIOS video: place the cursor of page 0 at a text row and column.
void plat_set_cursor(uint8_t row, uint8_t col);

// BIOS video: scroll the cell rectangle (top, left)-(bottom, right) up by
// lines rows, filling the rows that come in with the colour of fill.
void plat_scroll_up(uint8_t lines, uint8_t fill, uint8_t top, uint8_t left,
                    uint8_t bottom, uint8_t right);

// BIOS video: write character ch count times from the cursor rightwards.
// Codes 128-255 take their shape from the table set by
// plat_set_graphics_chars; bit 7 of attr XORs the glyph into the frame.
void plat_write_char(uint8_t ch, uint8_t attr, uint16_t count);

// DOS: point the vector of the BIOS graphics characters 128-255 at table
// (8 bytes a character). The table must stay valid.
void plat_set_graphics_chars(const uint8_t *table);

// BIOS video: colour palette service; id 0 sets background and border,
// id 1 selects palette 0 or 1.
void plat_set_palette(uint8_t id, uint8_t value);

// CGA mode-control register, port 3D8h.
void plat_mode_control(uint8_t value);

// The monitor on the CGA's output: 0 a colour display, 1 a green
// monochrome one.
void plat_monitor(uint8_t green);

// BIOS keyboard: the next key word (scan code << 8 | character) without
// taking it, or -1 when the buffer is empty.
int plat_key_test();

// BIOS keyboard: takes the next key word, waiting for one.
uint16_t plat_key_read();

// DOS: empties the type-ahead buffer.
void plat_key_flush();

// BIOS clock: ticks since midnight, one for every 65536 counts of the
// timer's 1193180 Hz input (about 18.2 a second); the count goes back to
// 0 at midnight, after PLAT_TICKS_A_DAY ticks. The backend's: it is
// the host's clock, or a virtual one.
constexpr uint32_t PLAT_TIMER_HZ = 1193180;
constexpr uint32_t PLAT_TICKS_A_DAY = 0x1800B0;
uint32_t plat_ticks();

// 8253 timer: the mode-control port 43h and channel 2's data port 42h.
void plat_timer_control(uint8_t value);
void plat_timer2_data(uint8_t value);

// Port 61h: bit 0 gates timer channel 2, bit 1 drives the speaker.
uint8_t plat_speaker_port_in();
void plat_speaker_port_out(uint8_t value);

// DOS file services. Names are relative to the current directory, and
// only regular files are opened (never a folder, a pipe or a device).
// Each returns a handle or count of at least 0, or -1 on failure; opening
// tells apart a name no file has (-1) and a file that is there but cannot
// be opened (FILE_NOT_OPENED), as DOS's errors 2 and 5 do.
constexpr int FILE_NOT_OPENED = -2;
int plat_file_open(const char *name);   // open for reading
int plat_file_create(const char *name); // create or cut to length 0
int plat_file_read(int handle, void *buffer, uint16_t count);
int plat_file_write(int handle, const void *buffer, uint16_t count);
int plat_file_close(int handle);
int plat_file_delete(const char *name);

// DOS commit: the file's bytes are on the disk when it returns 1.
int plat_file_commit(int handle);

// DOS create new file: creates a file of a name no file or folder has
// yet, the stem followed by three digits (name receives it, at least 16
// bytes); the handle, or -1. Such files that a program left behind (a
// save cut short) are removed first, never one that a program still has
// open from this call: the file is the caller's until it is closed.
int plat_file_create_unique(const char *stem, char *name);

// DOS rename; an existing file of the new name is replaced in one step.
int plat_file_rename(const char *from, const char *to);

// Rename to a name no file has yet, as DOS's rename does it: when a file
// of the new name is there, nothing changes and FILE_EXISTS is returned
// (DOS's error 5 on an existing name); otherwise 0, or -1 on failure.
constexpr int FILE_EXISTS = -3;
int plat_file_rename_new(const char *from, const char *to);

// DOS: the Ctrl-Break vector. The handler is called, from inside a poll
// of the keyboard or the clock, when the machine is about to be switched
// off (the window closed, the process told to stop); it must not return.
void plat_set_break_handler(void (*handler)());

// DOS: ends the program with an exit code. The backend's: it closes
// what the host has opened first.
[[noreturn]] void plat_exit(int code);
