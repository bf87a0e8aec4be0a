// error.cpp -- the row-23 error report.

#include "screen/error.h"
#include "screen/kbd.h"
#include "screen/scr.h"

#include <cstdio>

const ERROR_ENTRY error_table[8] = {
    {4, "Write Protected"}, {6, "No such file"},     {8, "System Error"},
    {9, "Disk Full!"},      {14, "Bad file format"}, {20, "Out of memory"},
    {24, "Stack Crash"},    {255, "????"},
};

void show_error(int code, const char *label)
{
    // The code is compared as a signed byte, as it was passed in a byte
    // register.
    int8_t wanted = (int8_t)code;
    const char *message = "????";
    for (const ERROR_ENTRY &e : error_table)
    {
        message = e.message;
        if ((int8_t)e.code == wanted || e.code == 255)
        {
            break;
        }
    }
    char line[81];
    snprintf(line, sizeof line, "%s %s", message, label);
    // A report longer than the row is cut at its end.
    line[SCR_COLUMNS] = '\0';
    scr_puts(line, 0, 23, 2);
    kbd_get();
    scr_glyph(' ', 0, 23, SCR_COLUMNS, 2);
}
