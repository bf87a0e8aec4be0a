// kbd.cpp -- the BIOS keyboard services and the line editor.

#include "screen/kbd.h"
#include "platform/platform.h"
#include "screen/scr.h"
#include "screen/wnd.h"

// A BIOS key word is scan << 8 | character; keys without a character
// (cursor keys, Del, function keys) have character 0.
static int key_code(uint16_t word)
{
    return (word & 0xFF) ? (word & 0xFF) : (word & 0xFF00);
}

int kbd_get()
{
    while (plat_key_test() < 0)
    {
    }
    return key_code(plat_key_read());
}

int kbd_poll()
{
    if (plat_key_test() < 0)
    {
        return -1;
    }
    return key_code(plat_key_read());
}

int kbd_hit()
{
    return plat_key_test() >= 0 ? 1 : 0;
}

void kbd_flush()
{
    plat_key_flush();
}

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
