// wnd.h -- windows on the cell grid, the text written into them, and the
// line typed into one.
//
// A window is a record in initialised data: the inside's corners, flags
// and attribute are given; wnd_open works out the rest, saves the screen
// under it if asked, draws its frame and clears the inside. There is no
// list of windows: each operation names its record, and windows open and
// close in stack order so that each close puts back what it covered.
//
// Text keeps a cursor inside the window (absolute cells cur_x, cur_y),
// wraps at the right edge, scrolls at the bottom and knows newline (10 or
// 13), backspace (8) and bell (7). Positions passed to the operations
// below are relative to the inside's top-left cell.

#pragma once

#include <cstdint>

enum WND_FLAG
{
    WND_SAVE = 0x01,  // save the screen under the window while it is open
    WND_FRAME = 0x10, // thin line frame around the inside
    WND_BAND = 0x20   // broad band frame, cut out of what lies beneath
};

struct WND
{
    // Given in the data; callers may rewrite them between uses.
    int8_t x1; // inside, absolute cells, inclusive
    int8_t y1;
    int8_t x2;
    int8_t y2;
    int8_t flags;       // WND_ bits
    int8_t style;       // ATTR_ style bits of the window's attribute
    int8_t colour;      // 0-3; also the highlight bar's fallback colour
    int8_t cursor_init; // 1 = the cursor shows from the open

    // Set by wnd_open and the text operations.
    int8_t width;
    int8_t height;
    int8_t cur_x;
    int8_t cur_y;
    int8_t attr_default; // colour | style
    int8_t attr;         // current text attribute
    int8_t cursor_on;
    int8_t is_open;
    int8_t auto_newline; // 1 = a write past the last cell scrolls
    uint8_t *save_buf;   // the screen under the window, or null
    uint16_t save_size;
};

// The columns and rows of a window's inside.
constexpr int wnd_columns(const WND &w)
{
    return w.x2 - w.x1 + 1;
}

constexpr int wnd_rows(const WND &w)
{
    return w.y2 - w.y1 + 1;
}

// The bare screen, rows 0-23, for help lines; open from the start-up on.
extern WND screen_wnd;

// Opens the window: saves what lies under it (WND_SAVE), draws its frame,
// clears the inside, puts the cursor at the top-left cell. Out of memory
// for the save is reported on row 23 and the window opens unsaved.
void wnd_open(WND &w);

// Puts back the saved screen, if any, and marks the window closed.
void wnd_close(WND &w);

// Blanks the inside in the default attribute; the cursor goes home.
void wnd_clear(WND &w);

// Draws the frames the flags ask for; called by wnd_open.
void wnd_frame(WND &w);

// Writes a character or control code at the cursor in attr (an attribute
// byte, ATTR_DEFAULT or ATTR_CURRENT).
void wnd_putc(WND &w, uint8_t c, int attr);

// Writes a text in the current attribute; then, with auto_newline on,
// ends the line if text is left on it.
void wnd_puts(WND &w, const char *text);

// Draws a text's glyphs at a window position; the cursor is not used.
void wnd_puts_at(WND &w, const char *text, int column, int row, int attr);

// Moves the cursor, redrawing it when it is shown.
void wnd_gotoxy(WND &w, int column, int row);

// Shows (1) or hides (0) the cursor; other values do nothing.
void wnd_cursor(WND &w, int on);

// Sets the current attribute; ATTR_DEFAULT sets it back.
void wnd_set_attr(WND &w, int attr);

// Blanks count cells of a row in the current attribute; 0 = the row.
void wnd_clear_cells(WND &w, int column, int row, int count);

// Inverts count cells of a row, the window's colour as fallback; 0 = the
// row. A second call takes the bar away again.
void wnd_highlight(WND &w, int column, int row, int count);

// Switches the automatic line end and scroll on (1) or off (0).
void wnd_set_newline(WND &w, int value);

// Scrolls the inside up n rows, blanking the bottom row in attr.
void wnd_scroll_up(WND &w, int n);

// Reads a line into buffer (max + 1 bytes), echoing it in w at its cursor.
// mode 2 takes only digits, any other mode the characters 32-126. The line
// ends with RETURN or by itself at the max-th character. Returns the count,
// or -1 on Esc with the buffer empty (the echo stays on the screen).
int wnd_getline(WND &w, char *buffer, int max, int mode);
