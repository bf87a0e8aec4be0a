// kbd.cpp -- the BIOS keyboard services.

#include "screen/kbd.h"
#include "platform/platform.h"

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
