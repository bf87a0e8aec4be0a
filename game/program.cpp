// program.cpp -- start-up, the start of a game, and the run of the
// program.

#include "game/program.h"
#include "game/closing.h"
#include "game/game.h"
#include "game/play.h"
#include "media/figure.h"
#include "media/scenes.h"
#include "media/sqz.h"
#include "platform/platform.h"
#include "players/player.h"
#include "players/roster.h"
#include "questions/choice.h"
#include "questions/data.h"
#include "questions/quiz.h"
#include "screen/scr.h"
#include "screen/wnd.h"
#include "support/clock.h"

#include <cstring>

int16_t game_state;

// 1 from the first write of the record, when play begins.
static int playing;

// The machine is being switched off (the window closed, the process told
// to stop): a game in progress is saved as " Quit   " would save it. A
// Game whose career is not fixed yet is not in progress: its record stays
// as first written, not resumable.
static void switched_off()
{
    if (playing && (player.mode != 0 || career_fixed))
    {
        // As a quit: the month counts as played, as the month turn after
        // a quit counts it.
        if (game_state == GAME_RUNNING)
        {
            game_state = GAME_QUIT;
        }
        if (month_in_play)
        {
            month_turn();
        }
        int over = game_state == GAME_GOAL || game_state == GAME_TIME_UP;
        player.resumable = over ? 0 : 1;
        save_player();
    }
    plat_exit(0);
}

void reset_game()
{
    // A box still open holds the screen it covers; it goes with the
    // screen.
    close_boxes();
    scr_init();
    wnd_open(screen_wnd);
    seed_random(START_SEED_A, START_SEED_B);
    // The data buffers are static arrays of their loaders, so there is
    // nothing to obtain here and nothing that can fail.
    wnd_open(message_line);
    for (const char *&answer : answer_list)
    {
        answer = nullptr;
    }
    game_state = GAME_RUNNING;
    playing = 0;
    memset(&player, 0, sizeof player);
    player_slot = 1;
    player_is_new = 0;
    reset_play();
    career_fixed = 0;
    reset_quiz();
    scene_shown = 0;
    forget_figures();
    unload_data();
    reset_second_marks();
}

int start_up()
{
    reset_game();
    backload(0);
    wait_seconds(2);
    const char *notice = nullptr;
    for (;;)
    {
        if (player_roster(notice) < 0)
        {
            return -1;
        }
        start_game();
        load_remarks();
        // The first write also creates a new player's file; a failure has
        // been reported and the file is written again at the game's end.
        if (write_player() != 0)
        {
            break;
        }
        // Another game made a player in the slot meanwhile: the roster
        // again, read afresh, over the title as at first, with a record
        // as empty as at the start.
        notice = SLOT_TAKEN_MESSAGE;
        memset(&player, 0, sizeof player);
        scr_set_monitor(player.monitor);
        backload(0);
    }
    playing = 1;
    return 0;
}

void start_game()
{
    // A Practice run always starts afresh, even after " Resume".
    if (!(player.resumable != 0 && player.mode == 0))
    {
        player.resumable = 0;
        player.tips_shown = 0;
        player.boss_passed = 0;
        player.month = 0;
        player.score = 10;
        player.steps = 0;
        player.correct_total = 0;
        player.asked_total = 0;
    }
    wrong_streak = 0;
    career_fixed = 0;
    stir_random();
}

int sound_is_off()
{
    return player.sound != 0;
}

void run_program()
{
    plat_set_break_handler(switched_off);
    if (start_up() < 0)
    {
        finish_run(0);
    }
    else
    {
        run_play();
        finish_run(1);
    }
    plat_exit(0);
}
