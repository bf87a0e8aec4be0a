// player_test.cpp -- the record's file image and writing it.
#include "common/fixture.h"

#include "game/game.h"
#include "platform/headless/headless.h"
#include "players/player.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <cstring>

struct PlayerTest : MACHINE
{
    void SetUp() override
    {
        MACHINE::SetUp();
        scr_init();
        wnd_open(message_line);
        memset(&player, 0, sizeof player);
        player_slot = 3;
        game_state = GAME_RUNNING;
    }
};

TEST_F(PlayerTest, ImageHoldsTheFieldsAtTheirOffsets)
{
    strcpy(player.name, "Ann ");
    player.monitor = 1;
    player.month = 12;
    player.score = -2;
    player.correct_total = 0x1234;
    player.answered[0] = 0xAB;
    player.answered[ANSWERED_SIZE - 1] = 0xCD;
    uint8_t image[PLAYER_SIZE];
    player_pack(player, image);
    const uint8_t name[17] = {'A', 'n', 'n', ' '};
    EXPECT_EQ(memcmp(image, name, 17), 0);
    EXPECT_EQ(image[17], 1);
    EXPECT_EQ(image[33], 12);
    EXPECT_EQ(image[43], 0xFE);
    EXPECT_EQ(image[44], 0xFF);
    EXPECT_EQ(image[47], 0x34);
    EXPECT_EQ(image[48], 0x12);
    EXPECT_EQ(image[49], 0xAB);
    EXPECT_EQ(image[640], 0xCD);

    PLAYER back = {};
    player_unpack(image, back);
    EXPECT_EQ(memcmp(&back, &player, sizeof back), 0);
}

TEST_F(PlayerTest, WriteReplacesTheFile)
{
    write_file(dir + "/plr3.toe", std::vector<uint8_t>(900, 0x77));
    player.score = 10;
    EXPECT_EQ(write_player(), 1);
    EXPECT_EQ(write_player(), 1);
    std::vector<uint8_t> file = read_file(dir + "/plr3.toe");
    ASSERT_EQ(file.size(), (size_t)PLAYER_SIZE);
    EXPECT_EQ(file[43], 10);
    EXPECT_EQ(file[640], 0);
}

TEST_F(PlayerTest, FailedCreateIsRetriedUntilThePlayerQuits)
{
    headless_set_dir((dir + "/missing").c_str());
    // Any key retries; Esc then " Continue" retries; Esc then " Quit   "
    // gives up with a file error.
    keys({'x', W_ESC, W_RET, W_ESC, W_DOWN, W_RET});
    EXPECT_EQ(write_player(), -1);
    EXPECT_EQ(game_state, GAME_FILE_ERROR);
    ASSERT_GE(asked_screens.size(), 3u);
    EXPECT_EQ(asked_screens[0][23].substr(0, 28),
              "Unable to Create Player file");
    // The menu was shown over the screen after Esc.
    EXPECT_EQ(asked_screens[2][8].substr(1, 8), " R S V P");
}
