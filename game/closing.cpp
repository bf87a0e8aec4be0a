// closing.cpp -- the closing sequence of every run.

#include "game/closing.h"
#include "game/game.h"
#include "players/player.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "support/clock.h"

#include <cstdio>

const char *const outcome_messages[5] = {
    "",
    "CONGRATULATIONS!\nYou've reached your goal!",
    "Too bad. Time is up!\nThere is always a next time!",
    "Until the next time!",
    "ERROR. Check disk!",
};

void career_steps_text(char *text, int size, int steps)
{
    snprintf(text, size, "Career steps taken: %d.\n   %d more to go!", steps,
             5 - steps);
}

void finish_run(int with_game)
{
    // A game that ended by the goal or the calendar is over; one that was
    // quit or broken off by a file error can be resumed.
    if (game_state == GAME_GOAL || game_state == GAME_TIME_UP)
    {
        player.resumable = 0;
    }
    else if (game_state == GAME_QUIT || game_state == GAME_FILE_ERROR)
    {
        player.resumable = 1;
    }
    if (with_game)
    {
        // Giving up a failed write sets the state to 4 here, and the
        // outcome then tells of the file error.
        write_player();
        if (game_state >= GAME_GOAL && game_state <= GAME_FILE_ERROR)
        {
            show_announcement(outcome_messages[game_state]);
        }
        wait_seconds(6);
    }
    if (player.mode == 0 && game_state == GAME_TIME_UP)
    {
        char text[100];
        career_steps_text(text, sizeof text, player.steps);
        close_boxes();
        show_announcement(text);
    }
    show_message("Press ANY key to return to DOS");
    // Keys typed before this point do not end the run.
    kbd_flush();
    kbd_get();
    scr_text_mode();
}
