// player.cpp -- fuzzes the player file: an input read as the record of a
// slot, its values kept in their ranges, and the game set up and played
// from it with the keys of the input's second part; the game saved at the
// end reads back as it was.
#include "fuzz/fuzz.h"

#include "game/game.h"
#include "game/play.h"
#include "game/program.h"
#include "players/player.h"
#include "players/setup.h"
#include "questions/data.h"

#include <cstring>

static int in_range(int v, int first, int last)
{
    return v >= first && v <= last;
}

static void check_ranges(const PLAYER &p)
{
    FUZZ_CHECK(memchr(p.name, 0, PLAYER_NAME_SIZE) != nullptr);
    FUZZ_CHECK(in_range(p.monitor, 0, 1));
    FUZZ_CHECK(in_range(p.resumable, 0, 1));
    FUZZ_CHECK(in_range(p.mode, 0, 1));
    FUZZ_CHECK(in_range(p.country, 0, 19));
    FUZZ_CHECK(in_range(p.category, 0, 16));
    FUZZ_CHECK(in_range(p.abroad, 0, 1));
    FUZZ_CHECK(in_range(p.career, 0, CAREERS - 1));
    FUZZ_CHECK(in_range(p.career_copy, 0, CAREERS - 1));
    FUZZ_CHECK(in_range(p.steps, 0, 5));
    FUZZ_CHECK(in_range(p.month, 0, MONTHS));
    FUZZ_CHECK(in_range(p.tips_shown, 0, 8));
    FUZZ_CHECK(in_range(p.boss_passed, 0, 8));
    FUZZ_CHECK(in_range(p.sound, 0, 1));
    // A game offered for resuming is one that could have come about.
    FUZZ_CHECK(!p.resumable || p.steps <= 4);
}

static void check_same(const PLAYER &a, const PLAYER &b)
{
    uint8_t ia[PLAYER_SIZE], ib[PLAYER_SIZE];
    player_pack(a, ia);
    player_pack(b, ib);
    FUZZ_CHECK(memcmp(ia, ib, PLAYER_SIZE) == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_machine(1);
    std::vector<FUZZ_PART> parts = fuzz_parts(data, size, 2);
    const FUZZ_PART &file = parts[0];
    fuzz_write("plr1.toe", file);
    // A shorter file is refused after a key; of a longer one the rest is
    // not read.
    fuzz_keys(FUZZ_PART{(const uint8_t *)"\r", 1});
    int got = read_player();
    if (file.size < PLAYER_SIZE)
    {
        FUZZ_CHECK(got == -1 && game_state == GAME_FILE_ERROR);
        return 0;
    }
    FUZZ_CHECK(got == 1);
    check_ranges(player);

    // The record is the image unpacked and checked; checked again it
    // stays the same, and its image gives it back.
    PLAYER expected = {};
    player_unpack(file.data, expected);
    player_check(expected);
    check_same(expected, player);
    PLAYER again = player;
    player_check(again);
    check_same(again, player);
    uint8_t image[PLAYER_SIZE];
    player_pack(player, image);
    PLAYER back = {};
    player_unpack(image, back);
    check_same(back, player);

    // Set up and played as the roster would, as long as the keys go.
    fuzz_keys(parts.size() > 1 ? parts[1] : FUZZ_PART{nullptr, 0});
    if (setup_choices() < 0)
    {
        return 0;
    }
    start_game();
    load_remarks();
    run_play();
    fuzz_finish_play();
    return 0;
}
