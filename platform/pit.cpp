// pit.cpp -- timer channel 2 of the 8253 and the speaker's port 61h.

#include "platform/pit.h"
#include "platform/backend.h"
#include "platform/platform.h"

PIT_SPEAKER pit_speaker;

void plat_timer_control(uint8_t value)
{
    // 0xB6: channel 2, low byte then high byte, square wave.
    if ((value & 0xC0) == 0x80)
    {
        pit_speaker.latch_bytes = 2;
    }
}

void plat_timer2_data(uint8_t value)
{
    PIT_SPEAKER &s = pit_speaker;
    if (s.latch_bytes == 2)
    {
        s.divisor = (uint16_t)((s.divisor & 0xFF00) | value);
        s.latch_bytes = 1;
    }
    else if (s.latch_bytes == 1)
    {
        s.divisor = (uint16_t)((s.divisor & 0x00FF) | (value << 8));
        s.latch_bytes = 0;
        backend_speaker_changed(0);
    }
}

uint8_t plat_speaker_port_in()
{
    return pit_speaker.port61;
}

void plat_speaker_port_out(uint8_t value)
{
    uint8_t before = pit_speaker.port61;
    pit_speaker.port61 = value;
    if ((before & 3) != (value & 3))
    {
        backend_speaker_changed(1);
    }
}

void pit_reset()
{
    pit_speaker = PIT_SPEAKER{};
}
