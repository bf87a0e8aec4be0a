// headless.cpp -- the backend without a display: scripted keys, a virtual
// clock and a logged speaker.

#include "backends/headless/headless.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pit.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

// Keeps time, keys and the speaker as static state that a driver sets and the program's polls use
// up. headless_reset comes before the other settings, because it drops the key source, the poll
// hook and the tick count. A keyboard or clock poll runs the poll hook first, then asks for a key
// or moves the clock. Speaker changes are logged under the current count without moving it.
static uint32_t clock_now;
static int clock_seen;
static int (*key_source)();
static void (*exit_hook)(int);
static void (*poll_hook)();
static long empty_asks;

static SPEAKER_EVENT speaker_log[SPEAKER_LOG_SIZE];
static int speaker_count;

void headless_reset()
{
    machine_reset();
    clock_now = 0;
    clock_seen = 0;
    key_source = nullptr;
    poll_hook = nullptr;
    empty_asks = 0;
    speaker_count = 0;
    dos_file_dir("");
}

void headless_set_dir(const char *dir)
{
    dos_file_dir(dir);
}

void headless_set_disk_room(long bytes)
{
    dos_write_room(bytes);
}

void headless_set_create_fails(int on)
{
    dos_fail_creates(on);
}

void headless_set_ticks(uint32_t ticks)
{
    clock_now = ticks % PLAT_TICKS_A_DAY;
    // Clearing the flag lets the next read return the count unmoved: after setting 100, reads give
    // 100, 101, 102.
    clock_seen = 0;
}

uint32_t headless_ticks()
{
    return clock_now;
}

int headless_push_key(uint16_t key)
{
    return keyboard_push(key);
}

void headless_set_key_source(int (*source)())
{
    key_source = source;
}

void headless_set_exit_hook(void (*hook)(int code))
{
    exit_hook = hook;
}

void headless_set_poll_hook(void (*hook)())
{
    poll_hook = hook;
}

void backend_keys_wanted()
{
    if (poll_hook)
    {
        poll_hook();
    }
    int key = key_source ? key_source() : -1;
    if (key >= 0)
    {
        empty_asks = 0;
        keyboard_push((uint16_t)key);
        return;
    }
    // With no key to come and a clock that stands still while the
    // program waits for keys, the wait would never end.
    if (++empty_asks > 20000000)
    {
        fprintf(stderr, "headless: the program waits for a key and none "
                        "is scripted\n");
        exit(3);
    }
}

uint32_t plat_ticks()
{
    if (poll_hook)
    {
        poll_hook();
    }
    if (clock_seen)
    {
        clock_now = (clock_now + 1) % PLAT_TICKS_A_DAY;
    }
    clock_seen = 1;
    // A clock read ends the run of empty key polls, so a program that watches the clock never
    // reaches the limit.
    empty_asks = 0;
    return clock_now;
}

void backend_speaker_changed(int gate)
{
    // A full log drops later changes and the count stays at SPEAKER_LOG_SIZE.
    if (speaker_count < SPEAKER_LOG_SIZE)
    {
        SPEAKER_EVENT &e = speaker_log[speaker_count++];
        e.tick = clock_now;
        e.divisor = pit_speaker.divisor;
        // Low bits of 3 count as on; 1 or 2 alone counts as off.
        e.on = (pit_speaker.port61 & 3) == 3;
        e.is_gate = (uint8_t)gate;
    }
}

int headless_speaker_count()
{
    return speaker_count;
}

const SPEAKER_EVENT &headless_speaker_event(int i)
{
    return speaker_log[i];
}

void plat_exit(int code)
{
    if (exit_hook)
    {
        exit_hook(code);
    }
    exit(code);
}
