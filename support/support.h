// support.h -- loading a whole data file, and the error report on row 23.

#pragma once

#include <cstdint>

struct ERROR_ENTRY
{
    uint8_t code;
    const char *message;
};

// Searched in order; the entry with code 255 ends it and serves every
// code not listed.
extern const ERROR_ENTRY error_table[8];

// Reads the file whole, with one read of up to capacity bytes, into
// buffer. Returns the count read (1 to capacity), or -1 when the file is
// missing, unreadable or empty. A longer file is cut to capacity; the
// buffer is written only as far as the count.
int16_t load_file(const char *name, uint8_t *buffer, uint16_t capacity);

// Shows the message of code, a space and label on row 23 in colour 2,
// waits for a key and blanks the row. Callers go on afterwards.
void show_error(int code, const char *label);
