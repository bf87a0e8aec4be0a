// error.h -- the error report on row 23.
//
// A report is a message picked by an error code and a label naming where
// it arose; it stands until the player presses a key.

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

// Shows the message of code, a space and label on row 23 in colour 2,
// waits for a key and blanks the row. Callers go on afterwards.
void show_error(int code, const char *label);
