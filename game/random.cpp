// random.cpp -- the one generator of the game's chances.
//
// Two 15-bit words are added and doubled, modulo 0x7FFF, all in unsigned
// 16 bits; the same state and the same play give the same choices.

#include "game/game.h"
#include "support/clock.h"

static uint16_t older;
static uint16_t newer;

void seed_random(uint16_t a, uint16_t b)
{
    a &= 0x7FFF;
    b &= 0x7FFF;
    a = (uint16_t)(2 * a);
    if (a > 0x7FFF)
    {
        a = (uint16_t)(a - 0x7FFF);
    }
    older = a;
    newer = b;
}

uint16_t next_random()
{
    uint16_t x = (uint16_t)(older + newer);
    if (x > 0x7FFF)
    {
        x = (uint16_t)(x - 0x8000);
    }
    uint16_t y = (uint16_t)(2 * x);
    if (y > 0x7FFF)
    {
        y = (uint16_t)(y - 0x7FFF);
    }
    older = newer;
    newer = y;
    return y;
}

uint16_t random(uint16_t n)
{
    return (uint16_t)(next_random() % n);
}

void stir_random()
{
    int c = clock_ticks() & 63;
    for (int i = 0; i < c; i++)
    {
        random(255);
    }
}
