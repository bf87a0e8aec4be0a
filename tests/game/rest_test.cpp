// rest_test.cpp -- the game at rest: after reset_game a run plays as the
// program's first run does, whatever was played before it.
#include "common/fixture.h"

#include "game/play.h"
#include "game/program.h"
#include "backends/headless/headless.h"
#include "platform/dos_files.h"
#include "players/player.h"
#include "questions/data.h"

#include <cstring>

using RestTest = MACHINE;

// What a run showed: the frame at every key asked for, and the record it
// left.
struct SHOWN
{
    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> record;
};

// A Practice run at home on the game's own content, by a player who
// leafs to another answer now and then, types "no" to the typed
// questions and leaves after a while.
static SHOWN play_practice(MACHINE &m)
{
    static const uint16_t PLAYING[] = {W_DOWN, W_RET, W_RET, 'n', 'o', W_RET};
    static const uint16_t LEAVING[] = {W_ESC, W_DOWN, W_RET, 'x', W_RET};
    int asked = 0;
    m.player_keys = [&](const std::vector<std::string> &) {
        int n = asked++;
        return n < 90 ? (int)PLAYING[n % 6] : (int)LEAVING[(n - 90) % 5];
    };
    m.asked_frames.clear();
    m.asked_screens.clear();
    headless_set_ticks(1000);
    memcpy(player.name, "Ann ", 5);
    player.mode = 1;
    start_game();
    load_remarks();
    run_play();
    SHOWN shown;
    shown.frames = m.asked_frames;
    shown.record.resize(PLAYER_SIZE);
    player_pack(player, shown.record.data());
    return shown;
}

TEST_F(RestTest, ARunAfterTheResetPlaysAsTheFirst)
{
    dos_read_dir(DEPORTMENT_GAME_DIR, is_player_file);
    SHOWN first = play_practice(*this);
    ASSERT_GT(first.frames.size(), 90u);
    reset_game();
    SHOWN again = play_practice(*this);
    ASSERT_EQ(again.frames.size(), first.frames.size());
    for (size_t i = 0; i < first.frames.size(); i++)
    {
        ASSERT_TRUE(again.frames[i] == first.frames[i])
            << "the frame differs at key " << i;
    }
    EXPECT_EQ(again.record, first.record);
}
