// play.cpp -- the loops of play, the Continue/Quit menu and the key wait
// of the game screens.

#include "game/play.h"
#include "game/game.h"
#include "media/figure.h"
#include "media/tune.h"
#include "players/player.h"
#include "questions/data.h"
#include "questions/quiz.h"
#include "screen/kbd.h"
#include "screen/menu.h"
#include "screen/scr.h"
#include "screen/wnd.h"

static WND quit_wnd = {.x1 = 1, .y1 = 8, .x2 = 18, .y2 = 12,
                       .flags = WND_SAVE | WND_FRAME, .style = ATTR_INVERSE,
                       .colour = 3};
static const char *const QUIT_ITEMS[2] = {" Continue", " Quit   "};
static MENU quit_menu = {.wnd = &quit_wnd,
                         .columns = 1,
                         .col_width = 18,
                         .heading = " R S V P\n    Select one:\n",
                         .first_row = 3,
                         .items = QUIT_ITEMS};

int continue_or_quit()
{
    menu_open(quit_menu, 0);
    // Esc and "S" do not leave this menu.
    int choice;
    while ((choice = menu_run(quit_menu)) < 0)
    {
    }
    menu_close(quit_menu);
    return choice == 0 ? 0 : KEY_ESC;
}

int wait_game_key()
{
    kbd_flush();
    int k = 0;
    while (k == 0)
    {
        if (kbd_hit())
        {
            k = kbd_poll();
            if (k == KEY_ESC)
            {
                k = continue_or_quit();
            }
        }
    }
    if (k == KEY_ESC)
    {
        game_state = GAME_QUIT;
    }
    return k;
}

void show_tip(int k)
{
    char tip[TIP_SIZE];
    close_boxes();
    copy_item(tip, sizeof tip, item_text(career_text_file, k + 1));
    show_question(tip, QUESTION_WIDE);
    wait_seconds(5);
    close_question();
}

void tip_interlude()
{
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    close_boxes();
    show_announcement(announcement(17));
    wait_seconds(3);
    show_tip(player.tips_shown);
    player.tips_shown++;
}

void written_invitation()
{
    close_boxes();
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    show_figure(FRAME_NEUTRAL);
    close_boxes();
    show_announcement(announcement(20));
    wait_seconds(3);
    close_boxes();
    // The appointment file's texts are shown as stored, not unpacked.
    char invitation[INVITATION_SIZE];
    copy_item(invitation, sizeof invitation,
              item_text(appointment_file, INVITATION_ITEM + player.month));
    show_question(invitation, QUESTION_WIDE);
    copy_item(text_buffer, TEXT_SIZE,
              item_text(appointment_file,
                        INVITATION_KEYWORD_ITEM + player.month));
    // A right reply earns its point in judge_typed; the counters of the
    // quiz are not touched.
    judge_typed();
    close_boxes();
}

void run_play()
{
    // The sets of questions come with the quiz; until then play has
    // nothing to ask and ends as the player quits.
    game_state = GAME_RUNNING;
    while (game_state == GAME_RUNNING)
    {
        if (continue_or_quit() == KEY_ESC)
        {
            game_state = GAME_QUIT;
        }
    }
}
