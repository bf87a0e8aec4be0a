// headless.cpp -- the backend without a display: scripted keys, a virtual
// clock, a logged speaker, and the frame as text or PNG.

#include "platform/headless/headless.h"
#include "platform/bios.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

// Stands in for the clock, keyboard and speaker with state kept in memory. The driver sets a tick
// count and a key source, then the program's polls move things on: a look for keys pulls one from
// the source into the keyboard buffer, a clock read advances time, and speaker changes are logged
// with the current tick. A run of fruitless key polls ends the process.
static uint32_t clock_now;
static int clock_seen;
static int (*key_source)();
static void (*exit_hook)(int);
static long empty_asks;

static SPEAKER_EVENT speaker_log[SPEAKER_LOG_SIZE];
static int speaker_count;

// The BIOS count wraps at midnight, after 0x1800B0 ticks.
constexpr uint32_t TICKS_A_DAY = 0x1800B0;

void headless_reset()
{
    bios_reset();
    clock_now = 0;
    clock_seen = 0;
    key_source = nullptr;
    empty_asks = 0;
    speaker_count = 0;
    bios_file_dir("");
}

void headless_set_dir(const char *dir)
{
    bios_file_dir(dir);
}

void headless_set_disk_room(long bytes)
{
    bios_write_room(bytes);
}

void headless_set_create_fails(int on)
{
    bios_fail_creates(on);
}

void headless_set_ticks(uint32_t ticks)
{
    clock_now = ticks % TICKS_A_DAY;
    clock_seen = 0;
}

uint32_t headless_ticks()
{
    return clock_now;
}

int headless_push_key(uint16_t key)
{
    return bios_key_push(key);
}

void headless_set_key_source(int (*source)())
{
    key_source = source;
}

// The hook outlives headless_reset, which clears the key source but not this.
void headless_set_exit_hook(void (*hook)(int code))
{
    exit_hook = hook;
}

void backend_keys_wanted()
{
    int key = key_source ? key_source() : -1;
    if (key >= 0)
    {
        empty_asks = 0;
        bios_key_push((uint16_t)key);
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
    if (clock_seen)
    {
        clock_now = (clock_now + 1) % TICKS_A_DAY;
    }
    clock_seen = 1;
    empty_asks = 0;
    return clock_now;
}

void backend_speaker_changed(int gate)
{
    if (speaker_count < SPEAKER_LOG_SIZE)
    {
        SPEAKER_EVENT &e = speaker_log[speaker_count++];
        e.tick = clock_now;
        e.divisor = bios_speaker.divisor;
        e.on = (bios_speaker.port61 & 3) == 3;
        e.is_gate = (uint8_t)gate;
    }
}

int headless_speaker_count()
{
    return speaker_count;
}

const SPEAKER_EVENT &headless_speaker_event(int i)
{
    // The caller keeps i from 0 to below headless_speaker_count(); there is no check here.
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

// A glyph as 64 bits, row 0 in the top byte.
static uint64_t glyph_bits(const uint8_t *g)
{
    uint64_t m = 0;
    for (int l = 0; l < 8; l++)
    {
        m = (m << 8) | g[l];
    }
    return m;
}

// The character a cell of one colour on colour 0 reads as, given the
// 64-bit shape of its coloured pixels.
static char read_shape(const uint8_t (*glyphs)[8], uint64_t shape)
{
    for (int c = 0x20; c <= 0x7E; c++)
    {
        uint64_t g = glyph_bits(glyphs[c]);
        if (g == shape || ~g == shape)
        {
            return (char)c;
        }
    }
    static const char FRAME_READS[] = "+-+|++";
    for (int c = 0x81; c <= 0x86; c++)
    {
        uint64_t g = glyph_bits(glyphs[c]);
        if (g == shape || ~g == shape)
        {
            return FRAME_READS[c - 0x81];
        }
    }
    return '#';
}

void headless_read_screen(const uint8_t (*glyphs)[8], char lines[25][41])
{
    for (int y = 0; y < 25; y++)
    {
        for (int x = 0; x < 40; x++)
        {
            uint64_t shape = 0;
            int colour = 0;
            int mixed = 0;
            for (int l = 0; l < 8; l++)
            {
                for (int i = 0; i < 8; i++)
                {
                    int p = bios_pixel(x * 8 + i, y * 8 + l);
                    shape <<= 1;
                    if (p != 0)
                    {
                        if (colour != 0 && p != colour)
                        {
                            mixed = 1;
                        }
                        colour = p;
                        shape |= 1;
                    }
                }
            }
            lines[y][x] = mixed ? '#' : read_shape(glyphs, shape);
        }
        lines[y][40] = '\0';
    }
}

int headless_write_png(const char *path)
{
    return bios_write_png(path);
}
