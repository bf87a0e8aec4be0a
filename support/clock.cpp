// clock.cpp -- the tick count and the second marks.

#include "support/clock.h"
#include "platform/platform.h"

// The tick count at the last second mark reported.
static uint16_t last_mark;

uint16_t clock_ticks()
{
    return (uint16_t)plat_ticks();
}

int second_passed()
{
    uint16_t t = clock_ticks();
    // The count is read as signed: from 32768 on the marks fall where the
    // remainder by 18 is 16, so one second is 16 ticks long.
    if ((int16_t)t % 18 == 0 && t != last_mark)
    {
        last_mark = t;
        return 1;
    }
    return 0;
}

void reset_second_marks()
{
    last_mark = 0;
}

void wait_seconds(int n)
{
    for (int i = 0; i < n; i++)
    {
        while (!second_passed())
        {
        }
    }
}
