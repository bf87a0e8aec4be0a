// closing_test.cpp -- the start of a game and the closing sequence.
#include "common/fixture.h"

#include "game/closing.h"
#include "game/game.h"
#include "game/program.h"
#include "platform/keyboard.h"
#include "backends/headless/headless.h"
#include "players/player.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <cstring>
#include <filesystem>

// Checks how a game starts and ends by setting the global player and game_state, queueing keys and
// calling the game's own functions on the MACHINE fixture. The results are read from the screens
// recorded at each wait for a key, the tick count and the bytes of the player file in the
// fixture's folder. The tables run several cases through one test, so each loop sets again
// whatever an earlier case may have changed. The switch-off test runs the whole program in a child
// process, and only the file it leaves comes back to the parent.
struct ClosingTest : MACHINE
{
    void SetUp() override
    {
        MACHINE::SetUp();
        // Slot 1 is the one whose file player_file names; the two must agree.
        player_slot = 1;
    }
    std::string player_file()
    {
        return dir + "/plr1.toe";
    }
};

struct OUTCOME_CASE
{
    const char *name;
    int16_t state;
    int16_t mode;
    int16_t steps;
    // The expected value only; the test starts the player with the opposite one.
    int16_t resumable;   // in the file afterwards
    const char *rows[2]; // announcement rows 2 and 3 at the last key
};

// The steps to go are 5 less those taken, so 3 leaves 2 and 0 leaves 5. The practice case has 2
// steps to show that mode 1 leaves the count out. Only quitting and a file error keep the game
// resumable.
static const OUTCOME_CASE OUTCOME_CASES[] = {
    {"goal reached",
     GAME_GOAL,
     0,
     5,
     0,
     {"CONGRATULATIONS!", "You've reached your goal!"}},
    {"time up with three steps",
     GAME_TIME_UP,
     0,
     3,
     0,
     {"Career steps taken: 3.", "   2 more to go!"}},
    {"time up with no step",
     GAME_TIME_UP,
     0,
     0,
     0,
     {"Career steps taken: 0.", "   5 more to go!"}},
    {"time up in practice shows no steps",
     GAME_TIME_UP,
     1,
     2,
     0,
     {"Too bad. Time is up!", "There is always a next time!"}},
    {"quit", GAME_QUIT, 1, 0, 1, {"Until the next time!", ""}},
    {"file error", GAME_FILE_ERROR, 0, 1, 1, {"ERROR. Check disk!", ""}},
};

TEST_F(ClosingTest, OutcomeIsShownSavedAndWaitedFor)
{
    for (const OUTCOME_CASE &c : OUTCOME_CASES)
    {
        SCOPED_TRACE(c.name);
        // Recorded screens pile up across cases; without this, index 0 would still be the first
        // case's screen.
        asked_screens.clear();
        // The case before ended in text mode with its boxes closed, so the graphics screen and its
        // windows are opened anew.
        scr_init();
        wnd_open(screen_wnd);
        wnd_open(message_line);
        game_state = c.state;
        player.mode = c.mode;
        player.steps = c.steps;
        // Starting from the opposite value proves that finish_run set the flag: a case expecting 0
        // starts at 1.
        player.resumable = (int16_t)(1 - c.resumable);
        keys({W_RET});
        headless_set_ticks(100);
        finish_run(1);

        ASSERT_EQ(asked_screens.size(), 1u);
        const std::vector<std::string> &s = asked_screens[0];
        for (int i = 0; i < 2; i++)
        {
            std::string want = std::string("|") + c.rows[i];
            // An empty row means that the text has already ended, so the bottom border of the box
            // is expected there instead of a side border and text.
            if (!*c.rows[i])
            {
                want = "+-----";
            }
            EXPECT_EQ(s[2 + i].substr(0, want.size()), want);
        }
        EXPECT_EQ(s[23].substr(0, 30), "Press ANY key to return to DOS");
        // The announcement stood for 6 seconds: 108 ticks of marks.
        EXPECT_GE(headless_ticks(), 100u + 5 * 18);
        // Counting from 100, the end must fall between 190 and 209: at least five seconds of 18
        // ticks, at most six and one tick over.
        EXPECT_LE(headless_ticks(), 100u + 6 * 18 + 1);

        std::vector<uint8_t> file = read_file(player_file());
        ASSERT_EQ(file.size(), (size_t)PLAYER_SIZE);
        // The flag is a 16-bit value at offset 19, low byte first; the size check above keeps both
        // reads inside the file.
        EXPECT_EQ(file[19] | file[20] << 8, c.resumable);
        // Text mode: nothing of the graphics screen is shown any more.
        EXPECT_EQ(screen_row(23), std::string(40, ' '));
        close_boxes();
    }
}

TEST_F(ClosingTest, RunWithoutGameWritesNothing)
{
    game_state = GAME_FILE_ERROR;
    keys({W_RET});
    // With 0 there is no game to announce or save, so row 2 stays blank and the folder stays empty
    // although a slot is set.
    finish_run(0);
    ASSERT_EQ(asked_screens.size(), 1u);
    std::vector<std::string> s = asked_screens[0];
    EXPECT_EQ(s[2], std::string(40, ' '));
    EXPECT_EQ(s[23].substr(0, 31), "Press ANY key to return to DOS ");
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(ClosingTest, KeysTypedBeforeTheLastMessageDoNotCount)
{
    game_state = GAME_QUIT;
    // These keys are waiting before finish_run starts; had either been accepted, no screen would
    // have been recorded.
    headless_push_key('x');
    headless_push_key(W_RET);
    keys({W_RET});
    finish_run(1);
    // The typed keys were flushed, so the program had to ask for one.
    EXPECT_EQ(asked_screens.size(), 1u);
}

// The machine switched off (the window closed, a stop signal) at a screen
// of a new player's first Game: the record it leaves.
struct STOP_CASE
{
    const char *name;
    const char *screen; // switched off when this shows
    int16_t resumable;
};

static const STOP_CASE STOP_CASES[] = {
    // The career is not chosen yet: nothing to resume.
    {"at the career menu", "SELECT YOUR CAREER", 0},
    {"at the first appointments page", "APPOINTMENTS:", 1},
};

TEST_F(ClosingTest, SwitchedOffResumesOnlyAGameWithItsCareer)
{
    for (const STOP_CASE &c : STOP_CASES)
    {
        SCOPED_TRACE(c.name);
        // A file left by the case before could otherwise pass for this one's result.
        std::filesystem::remove(player_file());
        // The exit ends only the child process, so the loop goes on; the parent's player is
        // untouched, and the record has to be checked through the file.
        EXPECT_EXIT(
            {
                // Slot 1, the name, sound, monitor, Game.
                keys({W_RET});
                type("Ann");
                keys({W_RET, W_RET, W_RET, W_RET});
                player_keys = [&](const std::vector<std::string> &s) {
                    for (const std::string &row : s)
                    {
                        if (row.find(c.screen) != std::string::npos)
                        {
                            keyboard_break_handler();
                        }
                    }
                    // Return accepts whatever is offered on other screens, which is how the second
                    // case gets past the career menu to the appointments.
                    return (int)W_RET;
                };
                run_program();
            },
            ::testing::ExitedWithCode(0), "");
        std::vector<uint8_t> file = read_file(player_file());
        ASSERT_EQ(file.size(), (size_t)PLAYER_SIZE);
        EXPECT_EQ(file[19] | file[20] << 8, c.resumable);
    }
}

TEST_F(ClosingTest, CareerStepsText)
{
    char text[100];
    career_steps_text(text, sizeof text, 3);
    EXPECT_STREQ(text, "Career steps taken: 3.\n   2 more to go!");
}

struct START_CASE
{
    const char *name;
    int16_t resumable;
    int16_t mode;
    int kept; // 1 = the progress keeps its saved values
};

// Progress is kept only with resumable 1 and mode 0 together; the last case shows that a saved
// game alone is not enough.
static const START_CASE START_CASES[] = {
    {"resumed game", 1, 0, 1},
    {"new game", 0, 0, 0},
    {"practice after resume starts afresh", 1, 1, 0},
};

TEST_F(ClosingTest, StartGameResumesOnlyASavedGame)
{
    for (const START_CASE &c : START_CASES)
    {
        SCOPED_TRACE(c.name);
        player.resumable = c.resumable;
        player.mode = c.mode;
        // Every progress value here differs from its fresh one, such as month 6 against 0 and
        // score 57 against 10, so keeping and resetting cannot be confused.
        player.tips_shown = 4;
        player.boss_passed = 2;
        player.month = 6;
        player.score = 57;
        player.steps = 2;
        player.correct_total = 30;
        player.asked_total = 44;
        player.answered[100] = 0x5A;
        strcpy(player.name, "Ann ");
        start_game();
        EXPECT_EQ(player.month, c.kept ? 6 : 0);
        // A fresh game starts with a score of 10, not 0.
        EXPECT_EQ(player.score, c.kept ? 57 : 10);
        EXPECT_EQ(player.steps, c.kept ? 2 : 0);
        EXPECT_EQ(player.tips_shown, c.kept ? 4 : 0);
        EXPECT_EQ(player.boss_passed, c.kept ? 2 : 0);
        EXPECT_EQ(player.correct_total, c.kept ? 30 : 0);
        EXPECT_EQ(player.asked_total, c.kept ? 44 : 0);
        // A practice run clears the flag too, even though it was 1 before the start.
        EXPECT_EQ(player.resumable, c.kept ? 1 : 0);
        // The answered questions and the name survive in all three cases, so a new game does not
        // wipe the whole record.
        EXPECT_EQ(player.answered[100], 0x5A);
        EXPECT_STREQ(player.name, "Ann ");
    }
}
