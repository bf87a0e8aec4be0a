// player_test.cpp -- the record's file image and writing it.
#include "common/fixture.h"

#include "game/game.h"
#include "backends/headless/headless.h"
#include "players/player.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Drives the reading and writing of a player record against real files, and checks the bytes, the
// names left in the folder, the messages and game_state. Tests set the global player, line up the
// keys that an error prompt will ask for, then call read_player or write_player. A save first
// fills a numbered file such as plr3.100 and then renames it to plr3.toe, so the old record stays
// whole until the new one is complete. The later tests put that to the proof with a full disk,
// leftover files and rival processes.
struct PlayerTest : MACHINE
{
    void SetUp() override
    {
        MACHINE::SetUp();
        // The slot picks the file: 3 stands for plr3.toe, which the tests write and read by hand.
        player_slot = 3;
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
    // The 13 bytes after the four letters are zero, so the comparison also checks the padding of
    // the name.
    const uint8_t name[17] = {'A', 'n', 'n', ' '};
    EXPECT_EQ(memcmp(image, name, 17), 0);
    EXPECT_EQ(image[17], 1);
    EXPECT_EQ(image[33], 12);
    // 16-bit fields are stored low byte first: -2 is 0xFFFE, so FE comes before FF.
    EXPECT_EQ(image[43], 0xFE);
    EXPECT_EQ(image[44], 0xFF);
    EXPECT_EQ(image[47], 0x34);
    EXPECT_EQ(image[48], 0x12);
    EXPECT_EQ(image[49], 0xAB);
    // The last byte of the record: the answered bytes start at 49 and end at 640, which makes 641
    // in all.
    EXPECT_EQ(image[640], 0xCD);

    PLAYER back = {};
    player_unpack(image, back);
    // back began as zeros, so a field set above that packing or unpacking left out would differ
    // here.
    EXPECT_EQ(memcmp(&back, &player, sizeof back), 0);
}

TEST_F(PlayerTest, WriteReplacesTheFile)
{
    // Longer than a record and filled with 0x77, so an overwrite in place would leave a tail or
    // old bytes to be seen.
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
    // The folder does not exist, so every attempt to create the file fails.
    headless_set_dir((dir + "/missing").c_str());
    // Any key retries; Esc then " Continue" retries; Esc then " Quit   "
    // gives up with a file error.
    keys({'x', W_ESC, W_RET, W_ESC, W_DOWN, W_RET});
    EXPECT_EQ(write_player(), -1);
    EXPECT_EQ(game_state, GAME_FILE_ERROR);
    // One screen is kept for each key asked for: 0 for the x, 1 for the first Esc, 2 for the
    // Return given to the menu.
    ASSERT_GE(asked_screens.size(), 3u);
    EXPECT_EQ(asked_screens[0][23].substr(0, 28),
              "Unable to Create Player file");
    // The menu was shown over the screen after Esc.
    EXPECT_EQ(asked_screens[2][8].substr(1, 8), " R S V P");
}

struct READ_CASE
{
    const char *name;
    int size;
    // What read_player returns: 1 for a whole record, -1 once the error has been shown.
    int result;
};

static const READ_CASE READ_CASES[] = {
    {"one byte short", 640, -1},
    {"exact", 641, 1},
    {"longer: the rest is not read", 700, 1},
    {"empty", 0, -1},
};

TEST_F(PlayerTest, ReadWantsAWholeRecord)
{
    for (const READ_CASE &c : READ_CASES)
    {
        SCOPED_TRACE(c.name);
        // A failed case leaves GAME_FILE_ERROR behind, which would spoil the check of the next
        // good one.
        game_state = GAME_RUNNING;
        asked_screens.clear();
        std::vector<uint8_t> bytes(c.size, 0);
        // Stops at the file's size, so the empty case writes no name.
        for (int i = 0; i < c.size && i < 4; i++)
        {
            bytes[i] = (uint8_t) "Bob "[i];
        }
        if (c.size > 43)
        {
            bytes[43] = 33; // score
        }
        write_file(dir + "/plr3.toe", bytes);
        keys({' '});
        EXPECT_EQ(read_player(), c.result);
        if (c.result > 0)
        {
            EXPECT_STREQ(player.name, "Bob ");
            EXPECT_EQ(player.score, 33);
            EXPECT_EQ(game_state, GAME_RUNNING);
        }
        else
        {
            EXPECT_EQ(game_state, GAME_FILE_ERROR);
            // A bad read asks for one key and gives up; unlike a failed write, it does not try
            // again.
            ASSERT_EQ(asked_screens.size(), 1u);
            EXPECT_EQ(asked_screens[0][23].substr(0, 25),
                      "ERROR IN FILE ET0 READING");
        }
    }
}

struct DAMAGE_CASE
{
    const char *name;
    int offset; // of a 16-bit field, or -1 for the name
    int16_t value;
    int16_t resumable; // afterwards, the file having said 1
    int offset_after;  // the field afterwards, when checked
    int16_t after;
};

// Values out of range become 0. In the state of a game under way (career, month, steps, tips, boss
// questions) that also makes the game not resumable; a bad country, category or mode is reset
// alone. Month 12 is still in range, while 13 is not.
static const DAMAGE_CASE DAMAGE_CASES[] = {
    {"a sound game stays resumable", 33, 7, 1, 33, 7},
    {"career beyond the menu", 29, 8, 0, 29, 0},
    {"negative career copy", 35, -3, 0, 35, 0},
    {"a game over after its twelfth month", 33, 12, 1, 33, 12},
    {"month past the year", 33, 13, 0, 33, 0},
    {"steps past the goal", 31, 9, 0, 31, 0},
    {"tips beyond eight", 37, 200, 0, 37, 0},
    {"boss questions beyond eight", 39, 9, 0, 39, 0},
    {"a country past the menu", 23, 20, 1, 23, 0},
    {"a category below it", 25, -1, 1, 25, 0},
    {"mode out of range", 21, 2, 1, 21, 0},
    {"resumable out of range", 19, 5, 0, 19, 0},
    {"a name without its zero", -1, 0, 1, -1, 0},
};

TEST_F(PlayerTest, DamagedValuesStayWithinTheirTables)
{
    for (const DAMAGE_CASE &c : DAMAGE_CASES)
    {
        SCOPED_TRACE(c.name);
        // The record is valid before the damage, so any change found afterwards comes from the one
        // field altered.
        PLAYER p = {};
        snprintf(p.name, sizeof p.name, "Ann ");
        p.resumable = 1;
        p.career = 5;
        p.career_copy = 5;
        p.month = 3;
        p.score = 40;
        uint8_t image[PLAYER_SIZE];
        player_pack(p, image);
        if (c.offset < 0)
        {
            // Leaves the name with no ending zero; the read must put one in, which cuts it to 16
            // letters.
            memset(image, 'x', PLAYER_NAME_SIZE);
        }
        else
        {
            // Low byte first, as in the file: -3 is 0xFFFD and goes in as FD, FF.
            image[c.offset] = (uint8_t)c.value;
            image[c.offset + 1] = (uint8_t)(c.value >> 8);
        }
        write_file(dir + "/plr3.toe",
                   std::vector<uint8_t>(image, image + PLAYER_SIZE));
        ASSERT_EQ(read_player(), 1);
        EXPECT_EQ(player.resumable, c.resumable);
        if (c.offset_after < 0)
        {
            EXPECT_EQ(strlen(player.name), 16u);
        }
        else
        {
            uint8_t back[PLAYER_SIZE];
            // Packing the loaded player again lets the same file offset find the field, whatever
            // its name in PLAYER.
            player_pack(player, back);
            EXPECT_EQ(
                (int16_t)(back[c.offset_after] | back[c.offset_after + 1] << 8),
                c.after);
        }
        EXPECT_GE(player.career, 0);
        EXPECT_LT(player.career, 8);
    }
}

struct WRITE_FAIL_CASE
{
    const char *name;
    int room;    // bytes the disk takes, or -1
    int blocked; // no new file can be made
    const char *says;
};

static const WRITE_FAIL_CASE WRITE_FAIL_CASES[] = {
    {"a full disk writes short", 100, 0, "Unable to Write Player file"},
    {"an empty disk writes nothing", 0, 0, "Unable to Write Player file"},
    {"the new file cannot be made", -1, 1, "Unable to Create Player file"},
};

TEST_F(PlayerTest, FailedWriteLeavesTheOldFileAsItWas)
{
    for (const WRITE_FAIL_CASE &c : WRITE_FAIL_CASES)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> old(PLAYER_SIZE, 0x42);
        write_file(dir + "/plr3.toe", old);
        // Set after the old file is in place, so that the limits meet only the save under test.
        headless_set_create_fails(c.blocked);
        headless_set_disk_room(c.room);
        asked_screens.clear();
        game_state = GAME_RUNNING;
        player.score = 99;
        // Esc opens the menu, and Down and Return choose to quit, which ends the retries.
        keys({W_ESC, W_DOWN, W_RET});
        EXPECT_EQ(write_player(), -1);
        EXPECT_EQ(game_state, GAME_FILE_ERROR);
        // Cut to 27 characters, the length of the shorter message; the Create message loses its
        // last letter.
        EXPECT_EQ(asked_screens[0][23].substr(0, 27),
                  std::string(c.says).substr(0, 27));
        EXPECT_EQ(read_file(dir + "/plr3.toe"), old);
        std::set<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(dir))
        {
            names.insert(e.path().filename().string());
        }
        // The partly written numbered file must be gone as well.
        EXPECT_EQ(names, std::set<std::string>{"plr3.toe"});
        headless_set_disk_room(-1);
        headless_set_create_fails(0);
    }
}

TEST_F(PlayerTest, RetryAfterAFullDiskWritesTheRecord)
{
    write_file(dir + "/plr3.toe", std::vector<uint8_t>(PLAYER_SIZE, 0x42));
    // Far less than the 641 bytes of a record, so the first attempt comes up short.
    headless_set_disk_room(10);
    player.score = 77;
    // The player frees some room and presses a key.
    player_keys = [](const std::vector<std::string> &) {
        // Runs when the error prompt asks for a key, so the room returns between the first attempt
        // and the second.
        headless_set_disk_room(-1);
        return ' ';
    };
    EXPECT_EQ(write_player(), 1);
    std::vector<uint8_t> file = read_file(dir + "/plr3.toe");
    ASSERT_EQ(file.size(), (size_t)PLAYER_SIZE);
    EXPECT_EQ(file[43], 77);
    // The short file of the failed attempt is gone.
    int files = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir))
    {
        files += e.path().filename() != "plr3.toe";
    }
    EXPECT_EQ(files, 0);
}

// Returns a set, so comparisons do not depend on the order in which the folder is listed.
static std::set<std::string> folder_names(const std::string &dir)
{
    std::set<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
    {
        names.insert(e.path().filename().string());
    }
    return names;
}

struct LEFTOVER_CASE
{
    const char *name;
    size_t size; // bytes of each leftover
};

static const LEFTOVER_CASE LEFTOVER_CASES[] = {
    {"whole records left by saves killed before the rename", 641},
    {"short ones left by a full disk", 3},
    {"empty ones left by saves killed as they made them", 0},
};

TEST_F(PlayerTest, LeftoverFilesAreRemovedAndNeverStopASave)
{
    // All 1,000 names a save may write to are taken by files that crashed
    // saves left behind: the save succeeds and removes them.
    for (const LEFTOVER_CASE &c : LEFTOVER_CASES)
    {
        SCOPED_TRACE(c.name);
        // Takes plr3.000 to plr3.999, so no number is free when the save begins.
        for (int n = 0; n < 1000; n++)
        {
            char name[16];
            snprintf(name, sizeof name, "/plr3.%03d", n);
            write_file(dir + name, std::vector<uint8_t>(c.size, 7));
        }
        player.score = 55;
        EXPECT_EQ(write_player(), 1);
        std::vector<uint8_t> file = read_file(dir + "/plr3.toe");
        ASSERT_EQ(file.size(), (size_t)PLAYER_SIZE);
        EXPECT_EQ(file[43], 55);
        EXPECT_EQ(folder_names(dir), std::set<std::string>{"plr3.toe"});
        // The next case starts from an empty folder, without the plr3.toe just saved.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
    }
}

TEST_F(PlayerTest, FilesBeingWrittenAndOtherNamesStay)
{
    // A file another game is writing (it holds it locked), a folder, and
    // other slots' and other stems' files all stay as they are.
    write_file(dir + "/plr3.100", {1, 2, 3});
    // Its name fits the pattern of a save's file, so being a folder is what keeps it.
    std::filesystem::create_directory(dir + "/plr3.102");
    write_file(dir + "/plr2.103", {4});
    // Four digits, where a save uses three; the next name has the right ending but a different
    // stem.
    write_file(dir + "/plr3.1044", {5});
    write_file(dir + "/xplr3.105", {6});
    // ready tells the parent that the lock is held, and done tells the child that it may end.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t writer = fork();
    if (writer == 0)
    {
        int fd = open((dir + "/plr3.100").c_str(), O_WRONLY);
        // The lock lasts as long as this open file does, so the child must stay alive during the
        // parent's save.
        flock(fd, LOCK_EX);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        // Ends the child at once, without running the test program's exit handlers, and so
        // releases the lock.
        _exit(0);
    }
    char c;
    // Without this wait the save could run before the file is locked and remove it.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(write_player(), 1);
    (void)!write(done[1], &c, 1);
    // Once the child has been waited for, its lock is gone, which the last save below relies on.
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(folder_names(dir),
              (std::set<std::string>{"plr3.toe", "plr3.100", "plr3.102",
                                     "plr2.103", "plr3.1044", "xplr3.105"}));
    EXPECT_EQ(read_file(dir + "/plr3.100"), (std::vector<uint8_t>{1, 2, 3}));
    // Once its writer is gone, the next save removes it.
    EXPECT_EQ(write_player(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/plr3.100"));
}

TEST_F(PlayerTest, NewPlayerNeverTakesThePlaceOfAFileMadeMeanwhile)
{
    // Another game made a player in the slot after the roster was read:
    // the new player's first save says so and leaves that file alone.
    std::vector<uint8_t> other(PLAYER_SIZE, 0x42);
    write_file(dir + "/plr3.toe", other);
    player_is_new = 1;
    player.score = 12;
    // 0 means the slot was taken, as distinct from 1 for saved and -1 for a file error.
    EXPECT_EQ(write_player(), 0);
    EXPECT_EQ(screen_row(23).substr(0, 28), "Another game took that slot.");
    EXPECT_EQ(read_file(dir + "/plr3.toe"), other);
    EXPECT_EQ(folder_names(dir), std::set<std::string>{"plr3.toe"});
    EXPECT_EQ(save_player(), -1);
    EXPECT_EQ(read_file(dir + "/plr3.toe"), other);
    // In a free slot the first save makes the file; later saves replace it.
    std::filesystem::remove(dir + "/plr3.toe");
    EXPECT_EQ(write_player(), 1);
    EXPECT_EQ(read_file(dir + "/plr3.toe")[43], 12);
    // Cleared by the first successful save; if it stayed set, the next save would take the
    // player's own file for another game's.
    EXPECT_EQ(player_is_new, 0);
    player.score = 13;
    EXPECT_EQ(write_player(), 1);
    EXPECT_EQ(read_file(dir + "/plr3.toe")[43], 13);
}

TEST_F(PlayerTest, TwoGamesSavingOneSlotNeverLeaveAShortFile)
{
    // Two processes save the slot over and over while this one reads it:
    // every read finds a whole record.
    write_player();
    pid_t games[2];
    for (int g = 0; g < 2; g++)
    {
        games[g] = fork();
        if (games[g] == 0)
        {
            // Each child has its own copy of player after the fork, so the two write different
            // scores, 100 and 101.
            player.score = (int16_t)(100 + g);
            for (int i = 0; i < 150; i++)
            {
                save_player();
            }
            _exit(0);
        }
    }
    int reads = 0, whole = 0;
    for (;;)
    {
        int running = 0;
        for (pid_t pid : games)
        {
            // waitpid gives 0 while a child still runs. A finished child gives its pid once and -1
            // after that, and neither is counted.
            running += waitpid(pid, nullptr, WNOHANG) == 0;
        }
        // Read after the count is taken, so the last pass sees the file as both children left it.
        std::vector<uint8_t> file = read_file(dir + "/plr3.toe");
        reads++;
        whole += file.size() == PLAYER_SIZE;
        if (!running)
        {
            break;
        }
    }
    EXPECT_EQ(whole, reads);
    std::set<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
    {
        names.insert(e.path().filename().string());
    }
    EXPECT_EQ(names, std::set<std::string>{"plr3.toe"});
}
