// roster_test.cpp -- the PLAYERS screen and the set-up choices.
#include "common/fixture.h"

#include "game/game.h"
#include "platform/cga.h"
#include "players/player.h"
#include "players/roster.h"
#include "players/setup.h"
#include "screen/scr.h"

#include <filesystem>
#include <sys/stat.h>

struct RosterTest : MACHINE
{
    void put_player(int slot, const char *name, int resumable)
    {
        PLAYER p = {};
        snprintf(p.name, sizeof p.name, "%s", name);
        p.resumable = (int16_t)resumable;
        p.monitor = 1;
        uint8_t image[PLAYER_SIZE];
        player_pack(p, image);
        write_file(dir + "/plr" + std::to_string(slot) + ".toe",
                   std::vector<uint8_t>(image, image + PLAYER_SIZE));
    }
};

TEST_F(RosterTest, ShowsSlotsHintsAndAFifteenCharacterName)
{
    put_player(2, "Abcdefghijklmno ", 0);
    write_file(dir + "/plr3.toe", {'S', 'h', 'o'}); // shorter than a name
    keys({W_ESC});
    EXPECT_EQ(player_roster(), -1);
    const std::vector<std::string> &s = asked_screens[0];
    EXPECT_EQ(s[1].substr(9, 20), "|     PLAYERS      |");
    EXPECT_EQ(s[3].substr(9, 20), "|  ______________  |");
    EXPECT_EQ(s[4].substr(9, 20), "|  Abcdefghijklmno |");
    EXPECT_EQ(s[5].substr(9, 20), "|  Sho             |");
    EXPECT_EQ(s[6].substr(9, 20), "|  ______________  |");
    EXPECT_EQ(s[20].substr(0, 31), "        Choose a name or space.");
    EXPECT_EQ(s[23].substr(0, 35), "      Use Del key to remove a name.");
    // Esc closes the roster and writes nothing.
    EXPECT_EQ(screen_row(4).substr(9, 20), std::string(20, ' '));
    EXPECT_FALSE(std::filesystem::exists(dir + "/plr1.toe"));
}

TEST_F(RosterTest, HighlightStopsAtTheEnds)
{
    // Up on slot 1 stays; four Downs end on slot 4; RETURN there makes a
    // new player, and Esc in the first set-up menu leaves.
    keys({W_UP, W_DOWN, '2', W_DOWN, W_DOWN, W_RET, 'Z', 'o', 'e', W_RET,
          W_ESC});
    EXPECT_EQ(player_roster(), -1);
    EXPECT_EQ(player_slot, 4);
    EXPECT_STREQ(player.name, "Zoe ");
    // The bar was on slot 1 after Up: its row is lit in colour 0.
    EXPECT_EQ(asked_frames[1][row_offsets[8 * 3 + 1] + 20], 0x00);
    EXPECT_NE(asked_frames[1][row_offsets[8 * 4 + 1] + 20], 0x00);
}

TEST_F(RosterTest, DelThenEscInTheNameAsksAgain)
{
    put_player(1, "Old ", 1);
    keys({W_DEL, 'a', W_ESC, W_RET, 'N', 'e', 'w', W_RET, W_ESC});
    EXPECT_EQ(player_roster(), -1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/plr1.toe"));
    EXPECT_STREQ(player.name, "New ");
    EXPECT_EQ(player.resumable, 0);
}

TEST_F(RosterTest, ASlotTakenMeanwhileIsShownAfresh)
{
    // Slot 2 was free when the roster was read; another game makes Bob
    // there before RETURN. The roster says so and shows Bob; Bob's file
    // stays as it was.
    keys({W_DOWN});
    int calls = 0;
    player_keys = [&](const std::vector<std::string> &) {
        if (calls++ == 0)
        {
            put_player(2, "Bob ", 0);
            return (int)W_RET;
        }
        return (int)W_ESC;
    };
    EXPECT_EQ(player_roster(), -1);
    const std::vector<std::string> &s = asked_screens[2];
    EXPECT_EQ(s[23].substr(0, 28), "Another game took that slot.");
    EXPECT_EQ(s[4].substr(9, 20), "|  Bob             |");
    EXPECT_EQ(read_file(dir + "/plr2.toe").size(), (size_t)PLAYER_SIZE);
}

TEST_F(RosterTest, DelRemovesOnlyThePlayerShown)
{
    // Old is shown in slot 1; another game puts Other there. Del says so
    // and shows Other, keeping the file; a second Del removes Other, as
    // the roster now shows it.
    put_player(1, "Old ", 0);
    int calls = 0;
    player_keys = [&](const std::vector<std::string> &) {
        switch (calls++)
        {
        case 0:
            put_player(1, "Other ", 0);
            return (int)W_DEL;
        case 1:
            EXPECT_TRUE(std::filesystem::exists(dir + "/plr1.toe"));
            return (int)W_DEL;
        case 2:
            return (int)'N';
        case 3:
            return (int)W_RET;
        default:
            return (int)W_ESC;
        }
    };
    EXPECT_EQ(player_roster(), -1);
    EXPECT_EQ(asked_screens[1][23].substr(0, 31),
              "Another game changed that slot.");
    EXPECT_EQ(asked_screens[1][3].substr(9, 20), "|  Other           |");
    EXPECT_FALSE(std::filesystem::exists(dir + "/plr1.toe"));
    EXPECT_STREQ(player.name, "N ");
    EXPECT_EQ(player_is_new, 1);
}

TEST_F(RosterTest, DelOfAPlayerRemovedMeanwhileFreesTheSlot)
{
    put_player(1, "Old ", 0);
    int calls = 0;
    player_keys = [&](const std::vector<std::string> &) {
        switch (calls++)
        {
        case 0:
            std::filesystem::remove(dir + "/plr1.toe");
            return (int)W_DEL;
        case 1:
            return (int)'N';
        case 2:
            return (int)W_RET;
        default:
            return (int)W_ESC;
        }
    };
    EXPECT_EQ(player_roster(), -1);
    EXPECT_STREQ(player.name, "N ");
    EXPECT_EQ(player_slot, 1);
}

TEST_F(RosterTest, UnreadableFileIsShownAndNeverReplaced)
{
    // A folder, a pipe and a file that a read cannot take stand in the
    // place of players' files: each slot is shown as taken and unreadable;
    // choosing it says so and changes nothing; Del removes what it can.
    std::filesystem::create_directory(dir + "/plr1.toe");
    ASSERT_EQ(mkfifo((dir + "/plr2.toe").c_str(), 0644), 0);
    keys({W_RET, W_DOWN, W_RET, W_ESC});
    EXPECT_EQ(player_roster(), -1);
    EXPECT_EQ(asked_screens[0][23].substr(0, 27),
              "Unable to read player file.");
    EXPECT_EQ(asked_screens[0][3].substr(9, 20), "|  (unreadable)    |");
    EXPECT_EQ(asked_screens[0][4].substr(9, 20), "|  (unreadable)    |");
    EXPECT_EQ(asked_screens[0][5].substr(9, 20), "|  ______________  |");
    // RETURN on either asked for no name: the roster stayed.
    EXPECT_EQ(asked_screens[3][23].substr(0, 27),
              "Unable to read player file.");
    EXPECT_EQ(asked_screens[3][3].substr(9, 20), "|  (unreadable)    |");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/plr1.toe"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir + "/plr2.toe"));

    // Del removes the pipe and asks for the new player's name there.
    asked_screens.clear();
    keys({W_DOWN, W_DEL});
    type("Di");
    keys({W_RET, W_ESC});
    EXPECT_EQ(player_roster(), -1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/plr2.toe"));
    EXPECT_STREQ(player.name, "Di ");
}

TEST_F(RosterTest, ShortFileEndsTheProgramWhenChosen)
{
    write_file(dir + "/plr1.toe", std::vector<uint8_t>(100, 'x'));
    keys({W_RET, ' '});
    EXPECT_EQ(player_roster(), -1);
    EXPECT_EQ(game_state, GAME_FILE_ERROR);
}

struct SETUP_CASE
{
    const char *name;
    int resumable; // of the saved player, -1 for a new one
    std::vector<uint16_t> keys;
    std::vector<const char *> asked;
    int16_t mode, sound, abroad, resumed;
    int colour; // color_flag afterwards
};

static const SETUP_CASE SETUP_CASES[] = {
    {"new player, Game",
     -1,
     {W_RET, W_RET, W_RET},
     {"Sound?", "Your Monitor", "Select One:"},
     0,
     0,
     0,
     0,
     1},
    {"new player, Practice abroad, no sound, green",
     -1,
     {W_DOWN, W_RET, W_DOWN, W_RET, W_DOWN, W_RET, W_DOWN, W_RET},
     {"Sound?", "Your Monitor", "Select One:", "Home or Abroad?"},
     1,
     1,
     1,
     0,
     0},
    {"a finished game asks again",
     0,
     {W_RET, W_RET, W_RET},
     {"Sound?", "Your Monitor", "Select One:"},
     0,
     0,
     0,
     0,
     1},
    {"resume asks nothing more", 1, {W_RET}, {"Select one:"}, 0, 0, 0, 1, 1},
    {"new start asks all",
     1,
     {W_DOWN, W_RET, W_RET, W_RET, W_RET},
     {"Select one:", "Sound?", "Your Monitor", "Select One:"},
     0,
     0,
     0,
     0,
     1},
};

TEST_F(RosterTest, SetupAsksWhatTheRecordNeeds)
{
    for (const SETUP_CASE &c : SETUP_CASES)
    {
        SCOPED_TRACE(c.name);
        asked_screens.clear();
        scr_set_monitor(0);
        std::filesystem::remove(dir + "/plr1.toe");
        if (c.resumable >= 0)
        {
            put_player(1, "Sam ", c.resumable);
        }
        std::vector<uint16_t> all = {W_RET};
        if (c.resumable < 0)
        {
            all.insert(all.end(), {'S', 'a', 'm', W_RET});
        }
        all.insert(all.end(), c.keys.begin(), c.keys.end());
        keys(all);
        EXPECT_EQ(player_roster(), 1);
        std::vector<std::string> asked;
        for (size_t i = c.resumable < 0 ? 5 : 1; i < asked_screens.size(); i++)
        {
            std::string h = asked_screens[i][1].substr(10, 17);
            h.erase(h.find_last_not_of(' ') + 1);
            if (asked.empty() || asked.back() != h)
            {
                asked.push_back(h);
            }
        }
        ASSERT_EQ(asked.size(), c.asked.size());
        for (size_t i = 0; i < asked.size(); i++)
        {
            EXPECT_EQ(asked[i], c.asked[i]);
        }
        EXPECT_EQ(player.mode, c.mode);
        EXPECT_EQ(player.sound, c.sound);
        EXPECT_EQ(player.abroad, c.abroad);
        EXPECT_EQ(player.resumable, c.resumed);
        EXPECT_EQ(color_flag, c.colour);
        // The machine shows the monitor the pictures are drawn for.
        EXPECT_EQ(cga_video.green, !c.colour);
    }
}
