// load_file.h -- loading a whole data file.

#pragma once

#include <cstdint>

// Reads the file whole, with one read of up to capacity bytes, into
// buffer. Returns the count read (1 to capacity), or -1 when the file is
// missing, unreadable or empty. A longer file is cut to capacity; the
// buffer is written only as far as the count.
int16_t load_file(const char *name, uint8_t *buffer, uint16_t capacity);
