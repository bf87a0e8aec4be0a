// random_test.cpp -- the generator's sequence from its seeds.
#include "common/fixture.h"

#include "game/game.h"
#include "backends/headless/headless.h"

// Seeds the generator and compares its draws with fixed numbers, so a change to the masking,
// folding or stepping shows at once. The state outlives a single call and is shared by the tests,
// so each test reseeds before it draws. The stir test builds its expected value from the generator
// itself, by drawing the right number of values by hand.
TEST(Random, StartUpSeedsGiveTheKnownSequence)
{
    static const uint16_t VALUES[10] = {19348, 25157, 23474, 31726, 12097,
                                        22110, 2878,  17209, 7407,  16465};
    // These are VALUES modulo 4: 7407 = 4 x 1851 + 3 gives the 3.
    static const uint16_t FOURS[10] = {0, 1, 2, 2, 1, 2, 2, 1, 3, 1};
    seed_random(START_SEED_A, START_SEED_B);
    for (uint16_t v : VALUES)
    {
        EXPECT_EQ(next_random(), v);
    }
    seed_random(START_SEED_A, START_SEED_B);
    for (uint16_t v : FOURS)
    {
        EXPECT_EQ(random(4), v);
    }
}

struct SEED_CASE
{
    const char *name;
    uint16_t a, b;
    uint16_t next[3];
};

// In the doubling case each value is twice the sum of the two before it: 2 x (1 + 1) = 4, 2 x (4 +
// 1) = 10, 2 x (10 + 4) = 28.
static const SEED_CASE SEED_CASES[] = {
    // Both words 32767 once masked.
    {"all ones", 0xFFFF, 0xFFFF, {32765, 32761, 32749}},
    // 2 x 0x4000 = 0x8000 folds to 1, so older = newer = 1.
    {"doubling folds by 0x7FFF", 0x4000, 1, {4, 10, 28}},
    // A zero state stays zero.
    {"zero", 0, 0, {0, 0, 0}},
};

TEST(Random, SeedsAreMaskedAndFolded)
{
    for (const SEED_CASE &c : SEED_CASES)
    {
        SCOPED_TRACE(c.name);
        seed_random(c.a, c.b);
        for (uint16_t v : c.next)
        {
            EXPECT_EQ(next_random(), v);
        }
    }
}

TEST(Random, RandomOfOneIsAlwaysZero)
{
    seed_random(START_SEED_A, START_SEED_B);
    for (int i = 0; i < 50; i++)
    {
        EXPECT_EQ(random(1), 0);
    }
}

using RandomStir = MACHINE;

TEST_F(RandomStir, StirDrawsAsManyValuesAsTheClockSays)
{
    // The low six bits of the clock set the number of draws: 0x12345 & 63 = 5.
    for (uint32_t ticks : {0u, 37u, 0x12345u, 63u})
    {
        SCOPED_TRACE(ticks);
        seed_random(START_SEED_A, START_SEED_B);
        for (uint32_t i = 0; i < (ticks & 63); i++)
        {
            next_random();
        }
        uint16_t expected = next_random();
        seed_random(START_SEED_A, START_SEED_B);
        headless_set_ticks(ticks);
        stir_random();
        EXPECT_EQ(next_random(), expected);
    }
}
