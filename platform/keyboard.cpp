// keyboard.cpp -- the BIOS keyboard buffer and the Ctrl-Break vector.

#include "platform/keyboard.h"
#include "platform/backend.h"
#include "platform/platform.h"

void (*keyboard_break_handler)();

void plat_set_break_handler(void (*handler)())
{
    keyboard_break_handler = handler;
}

// The BIOS keyboard buffer: a ring of 16 words of which 15 can be used,
// since a full ring would look empty.
constexpr int KEY_RING = KEYBOARD_ROOM + 1;
static uint16_t key_ring[KEY_RING];
static int key_head;
static int key_tail;

int keyboard_count()
{
    return (key_tail - key_head + KEY_RING) % KEY_RING;
}

int keyboard_push(uint16_t key)
{
    if (keyboard_count() == KEY_RING - 1)
    {
        return 0;
    }
    key_ring[key_tail] = key;
    key_tail = (key_tail + 1) % KEY_RING;
    return 1;
}

int plat_key_test()
{
    if (keyboard_count() == 0)
    {
        backend_keys_wanted();
    }
    if (keyboard_count() == 0)
    {
        return -1;
    }
    return key_ring[key_head];
}

uint16_t plat_key_read()
{
    while (plat_key_test() < 0)
    {
    }
    uint16_t key = key_ring[key_head];
    key_head = (key_head + 1) % KEY_RING;
    return key;
}

void plat_key_flush()
{
    key_head = key_tail = 0;
}

// 1 while the break handler runs.
static int switching_off;

void keyboard_switch_off()
{
    if (switching_off)
    {
        return;
    }
    switching_off = 1;
    if (keyboard_break_handler)
    {
        keyboard_break_handler();
    }
    plat_exit(0);
}

void keyboard_reset()
{
    plat_key_flush();
    keyboard_break_handler = nullptr;
    switching_off = 0;
}
