// wnd.cpp -- windows, their frames and saved backgrounds, window text and
// the line editor.

#include "screen/wnd.h"
#include "screen/error.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "support/tones.h"

#include <cstdlib>

// Draws text windows on the cell grid and keeps each window's state in its WND record. Opening
// derives the size, attributes and cursor from the record's fixed fields, saves the background if
// asked, then draws the frame and clears the inside, so it has to come before any writing. Text
// passes through wnd_putc, which wraps, scrolls and carries the cursor along; wnd_puts and the
// line editor build on it, while wnd_puts_at bypasses the cursor. Closing puts the saved
// background back, so overlapping windows must be closed in the reverse order of opening.
WND screen_wnd = {.x1 = 0, .y1 = 0, .x2 = 39, .y2 = 23, .colour = 3};

// Attributes built from a colour and the style bits stay below 0x80, so they remain positive in an
// int8_t and cannot be mistaken for the two negative selectors.
static int resolve(const WND &w, int attr)
{
    if (attr == ATTR_DEFAULT)
    {
        return w.attr_default;
    }
    if (attr == ATTR_CURRENT)
    {
        return w.attr;
    }
    return attr;
}

static int framed(const WND &w)
{
    return (w.flags & (WND_FRAME | WND_BAND)) != 0;
}

// The rectangle a save covers: the inside, with the frame's ring if any.
static void save_rect(const WND &w, int &x, int &y, int &cw, int &ch)
{
    // The frame lies outside x1..x2 and y1..y2. A framed window therefore needs a free cell on
    // every side: scr_save_rect copies nothing when the ring leaves the grid.
    int ring = framed(w) ? 1 : 0;
    x = w.x1 - ring;
    y = w.y1 - ring;
    cw = w.x2 - w.x1 + 1 + 2 * ring;
    ch = w.y2 - w.y1 + 1 + 2 * ring;
}

// The cell's old glyph is not kept, so with an opaque attribute a cursor moved onto text replaces
// it.
static void draw_cursor(WND &w)
{
    scr_glyph(cursor_glyph, w.cur_x, w.cur_y, 1, w.attr);
}

static void blank_cursor(WND &w)
{
    scr_glyph(' ', w.cur_x, w.cur_y, 1, w.attr);
}

void wnd_open(WND &w)
{
    w.width = (int8_t)wnd_columns(w);
    w.height = (int8_t)wnd_rows(w);
    // The position is set before wnd_clear, because wnd_gotoxy blanks the old cursor cell when the
    // cursor is on.
    w.cur_x = w.x1;
    w.cur_y = w.y1;
    w.cursor_on = w.cursor_init;
    w.attr_default = (int8_t)(w.colour | w.style);
    w.attr = w.attr_default;
    w.is_open = 1;
    w.auto_newline = 1;
    if (w.flags & WND_SAVE)
    {
        // Taken before anything of the window is drawn.
        int x, y, cw, ch;
        save_rect(w, x, y, cw, ch);
        // Sixteen bytes a cell: a framed window with x 6-33 and y 1-6 covers 30 x 8 cells, 3840
        // bytes. The full 40 x 25 grid takes 16000, which still fits the 16-bit size.
        w.save_size = (uint16_t)(cw * ch * 16);
        w.save_buf = (uint8_t *)malloc(w.save_size);
        if (w.save_buf)
        {
            scr_save_rect(w.save_buf, x, y, cw, ch);
        }
        else
        {
            // The window still opens after the key press; wnd_close finds the null buffer and
            // restores nothing.
            show_error(20, "wnd_open");
        }
    }
    if (framed(w))
    {
        wnd_frame(w);
    }
    wnd_clear(w);
    if (w.cursor_on == 1)
    {
        wnd_cursor(w, 1);
    }
}

void wnd_close(WND &w)
{
    if ((w.flags & WND_SAVE) && w.save_buf)
    {
        int x, y, cw, ch;
        // The rectangle is worked out afresh, so the window's corners and frame flags must not
        // change between opening and closing.
        save_rect(w, x, y, cw, ch);
        scr_restore_rect(w.save_buf, x, y, cw, ch);
        free(w.save_buf);
        // A second close then neither restores nor frees again.
        w.save_buf = nullptr;
    }
    w.is_open = 0;
}

void wnd_clear(WND &w)
{
    for (int row = w.y1; row <= w.y2; row++)
    {
        scr_glyph(' ', w.x1, row, w.width, w.attr_default);
    }
    wnd_gotoxy(w, 0, 0);
}

// One pass of a frame: corners TL, TR, BR, BL, then top, bottom, sides.
static void frame_pass(const WND &w, int attr, const uint8_t g[8])
{
    scr_glyph(g[0], w.x1 - 1, w.y1 - 1, 1, attr);
    scr_glyph(g[1], w.x2 + 1, w.y1 - 1, 1, attr);
    scr_glyph(g[2], w.x2 + 1, w.y2 + 1, 1, attr);
    scr_glyph(g[3], w.x1 - 1, w.y2 + 1, 1, attr);
    scr_glyph(g[4], w.x1, w.y1 - 1, w.width, attr);
    scr_glyph(g[5], w.x1, w.y2 + 1, w.width, attr);
    for (int r = w.y1; r <= w.y2; r++)
    {
        scr_glyph(g[6], w.x1 - 1, r, 1, attr);
        scr_glyph(g[7], w.x2 + 1, r, 1, attr);
    }
}

void wnd_frame(WND &w)
{
    static const uint8_t BAND[8] = {0x98, 0x9A, 0x9F, 0x9D,
                                    0x99, 0x9E, 0x9B, 0x9C};
    static const uint8_t BAND_CUT[8] = {0x90, 0x92, 0x97, 0x95,
                                        0x91, 0x96, 0x93, 0x94};
    static const uint8_t LINE[8] = {0x81, 0x83, 0x85, 0x86,
                                    0x82, 0x82, 0x84, 0x84};
    if (w.flags & WND_BAND)
    {
        // The band is painted over whatever lies beneath, then its
        // outermost pixel line is cut back to colour 0.
        frame_pass(w, (w.attr_default & 15) | ATTR_OVER, BAND);
        // The mask drops the style bits. scr_glyph tests ATTR_OVER before ATTR_ERASE, so an
        // ATTR_OVER left in from the style would turn this cut into painting.
        frame_pass(w, (w.attr_default & 15) | ATTR_ERASE, BAND_CUT);
    }
    if (w.flags & WND_FRAME)
    {
        frame_pass(w, w.attr_default, LINE);
    }
}

void wnd_putc(WND &w, uint8_t c, int attr)
{
    int a = resolve(w, attr);
    if (c == 7)
    {
        beep();
        return;
    }
    if (c == 10 || c == 13)
    {
        // A newline scrolls on the bottom row whatever auto_newline says.
        scr_glyph(' ', w.cur_x, w.cur_y, w.x2 - w.cur_x + 1, w.attr);
        // A window of one row never scrolls here; the newline only blanks the rest of the row and
        // returns to its start.
        if (w.height > 1)
        {
            if (w.cur_y == w.y2)
            {
                wnd_scroll_up(w, 1);
            }
            else
            {
                w.cur_y++;
            }
        }
        w.cur_x = w.x1;
    }
    else if (c == 8)
    {
        // Blanked before the move so that no cursor glyph stays behind; the second blanking
        // removes the character stepped back onto. At the top left cell the position stays put.
        blank_cursor(w);
        if (w.cur_x == w.x1)
        {
            if (w.cur_y > w.y1)
            {
                w.cur_y--;
                w.cur_x = w.x2;
            }
        }
        else
        {
            w.cur_x--;
        }
        blank_cursor(w);
    }
    else
    {
        scr_glyph(c, w.cur_x, w.cur_y, 1, a);
        if (w.cur_x == w.x2)
        {
            // With auto_newline off the bottom-right cell sends the cursor
            // back to the start of the bottom row, unscrolled.
            if (w.height > 1)
            {
                if (w.cur_y == w.y2)
                {
                    if (w.auto_newline)
                    {
                        wnd_scroll_up(w, 1);
                    }
                }
                else
                {
                    w.cur_y++;
                }
            }
            w.cur_x = w.x1;
        }
        else
        {
            w.cur_x++;
        }
    }
    if (w.cursor_on == 1)
    {
        draw_cursor(w);
    }
}

void wnd_puts(WND &w, const char *text)
{
    for (int i = 0; text[i]; i++)
    {
        wnd_putc(w, (uint8_t)text[i], ATTR_CURRENT);
    }
    // A text that ends exactly at the right edge has already wrapped, and one ending in a newline
    // is already at x1, so neither gets an extra empty row.
    if (w.auto_newline && w.cur_x != w.x1)
    {
        wnd_putc(w, '\n', ATTR_CURRENT);
    }
}

void wnd_puts_at(WND &w, const char *text, int column, int row, int attr)
{
    // Clipped only at the screen's edge, not the window's: the caller must keep the text short
    // enough.
    scr_puts(text, w.x1 + column, w.y1 + row, resolve(w, attr));
}

void wnd_gotoxy(WND &w, int column, int row)
{
    if (w.cursor_on == 1)
    {
        blank_cursor(w);
    }
    w.cur_x = (int8_t)(w.x1 + column);
    w.cur_y = (int8_t)(w.y1 + row);
    if (w.cursor_on == 1)
    {
        draw_cursor(w);
    }
}

void wnd_cursor(WND &w, int on)
{
    if (on == 1)
    {
        w.cursor_on = 1;
        draw_cursor(w);
    }
    else if (on == 0)
    {
        w.cursor_on = 0;
        blank_cursor(w);
    }
}

void wnd_set_attr(WND &w, int attr)
{
    w.attr = (int8_t)resolve(w, attr);
}

void wnd_clear_cells(WND &w, int column, int row, int count)
{
    // A count of 0 means the whole row, and column is then ignored.
    if (count == 0)
    {
        scr_glyph(' ', w.x1, w.y1 + row, w.width, w.attr);
    }
    else
    {
        scr_glyph(' ', w.x1 + column, w.y1 + row, count, w.attr);
    }
}

void wnd_highlight(WND &w, int column, int row, int count)
{
    if (count == 0)
    {
        scr_xor_cells(w.x1, w.y1 + row, w.width, w.colour);
    }
    else
    {
        scr_xor_cells(w.x1 + column, w.y1 + row, count, w.colour);
    }
}

void wnd_set_newline(WND &w, int value)
{
    w.auto_newline = (int8_t)value;
}

void wnd_scroll_up(WND &w, int n)
{
    for (int i = 0; i < n; i++)
    {
        if (w.height > 1)
        {
            scr_scroll_up(w.x1, w.y1, w.width, w.height);
        }
        // The scroll leaves colour 0 in the bottom row; this repaints it in the current attribute,
        // which matters for inverse windows. In a one-row window it is the whole effect.
        scr_glyph(' ', w.x1, w.y2, w.width, w.attr);
    }
}

// The buffer needs max + 1 bytes for the closing NUL. Input also ends, without RETURN, once max
// characters are in; Esc gives -1 and an empty text.
int wnd_getline(WND &w, char *buffer, int max, int mode)
{
    unsigned low = mode == 2 ? '0' : 32;
    unsigned high = mode == 2 ? '9' : 126;
    int count = 0;
    while (count < max)
    {
        int k = kbd_get();
        if (k == KEY_RETURN)
        {
            break;
        }
        // Compared unsigned, so every code of 256 and above is outside.
        if ((unsigned)k >= low && (unsigned)k <= high)
        {
            wnd_putc(w, (uint8_t)k, ATTR_CURRENT);
            buffer[count++] = (char)k;
        }
        else if (k == KEY_BS || k == KEY_DEL)
        {
            // With nothing typed the key is ignored, which protects a prompt standing before the
            // input.
            if (count > 0)
            {
                wnd_putc(w, 8, ATTR_CURRENT);
                count--;
            }
        }
        else if (k == KEY_ESC)
        {
            buffer[0] = '\0';
            return -1;
        }
    }
    buffer[count] = '\0';
    return count;
}
