// play.cpp -- the loops of play, the Continue/Quit menu and the key wait
// of the game screens.

#include "game/play.h"
#include "game/game.h"
#include "media/figure.h"
#include "media/scenes.h"
#include "media/sqz.h"
#include "media/tune.h"
#include "players/player.h"
#include "questions/appointments.h"
#include "questions/choice.h"
#include "questions/data.h"
#include "questions/learn.h"
#include "questions/quiz.h"
#include "screen/kbd.h"
#include "screen/menu.h"
#include "screen/scr.h"
#include "screen/wnd.h"
#include "support/clock.h"

#include <cstring>

static WND quit_wnd = {.x1 = 1,
                       .y1 = 8,
                       .x2 = 18,
                       .y2 = 12,
                       .flags = WND_SAVE | WND_FRAME,
                       .style = ATTR_INVERSE,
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

// Shows career tip k in the question box for 5 seconds.
void show_tip(int k)
{
    char tip[TIP_SIZE];
    close_boxes();
    copy_item(tip, sizeof tip, item_text(career_text_file, k + 1));
    show_question(tip, QUESTION_WIDE);
    wait_seconds(5);
    close_question();
}

// The next tip, after its announcement.
static void tip_interlude()
{
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    close_boxes();
    show_announcement(announcement(TIP_ANNOUNCEMENT));
    wait_seconds(3);
    show_tip(player.tips_shown);
    player.tips_shown++;
}

// The month's written invitation and the reply typed to it.
static void written_invitation()
{
    close_boxes();
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    show_figure(FRAME_NEUTRAL);
    close_boxes();
    show_announcement(announcement(INVITATION_ANNOUNCEMENT));
    wait_seconds(3);
    close_boxes();
    // The appointment file's texts are shown as stored, not unpacked.
    char invitation[INVITATION_SIZE];
    copy_item(invitation, sizeof invitation,
              item_text(appointment_file, INVITATION_ITEM + player.month));
    show_question(invitation, QUESTION_WIDE);
    char keyword[TEXT_SIZE];
    copy_item(
        keyword, sizeof keyword,
        item_text(appointment_file, INVITATION_KEYWORD_ITEM + player.month));
    // A right reply earns its point in judge_typed; the counters of the
    // quiz are not touched.
    if (!judge_typed(keyword) && !leave_quiz)
    {
        teach_answer(invitation, keyword, 1);
    }
    close_boxes();
}

// The quiz's interludes in Game mode: a tip two questions before the end
// while tips are left, and the invitation of months 3-9 five before it.
static void game_interludes(int left)
{
    if (left == 2 && player.tips_shown < 8)
    {
        tip_interlude();
    }
    close_boxes();
    if (left == 5 && player.month >= FIRST_INVITATION_MONTH &&
        player.month <= LAST_INVITATION_MONTH)
    {
        written_invitation();
        close_boxes();
    }
}

// The career steps belong to the game's flow: the quiz and the boss
// question only say how many points an answer earned.
void add_points(int points)
{
    player.score = (int16_t)(player.score + points);
    if (player.mode != 0)
    {
        return;
    }
    if (player.score / 20 > player.steps)
    {
        close_boxes();
        player.steps++;
        show_item(item_text(appointment_file, STEP_ITEM + player.steps));
        tune_right();
        wait_seconds(3);
        if (player.steps == 5)
        {
            game_state = GAME_GOAL;
            show_message("HURRAH!!");
            tune_right();
            wait_seconds(3);
        }
    }
    if (player.score % 20 == 18)
    {
        close_boxes();
        show_item(remark(ALMOST_REMARK + random(ALMOST_REMARKS)));
        wait_seconds(3);
        show_message(" ");
    }
}

// The boss's answer order: slots of a boss record (0 the right answer)
// shown at positions 1-3. Kept from one boss question to the next.
static uint8_t boss_answer_order[3] = {
    FIRST_ANSWER_ORDER[0], FIRST_ANSWER_ORDER[1], FIRST_ANSWER_ORDER[2]};

void boss_question()
{
    close_boxes();
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    show_figure(FRAME_NEUTRAL);
    shuffle_answers(boss_answer_order);
    int k = player.boss_passed;
    uint8_t record[INDEX_RECORD];
    read_record(boss_index_file, k, record);
    int right = 1;
    for (int p = 1; p <= 3; p++)
    {
        int slot = boss_answer_order[p - 1];
        // The answers are shown where they stand in the career texts.
        answer_list[p - 1] = indexed_item(career_text_file, record[2 + slot]);
        if (slot == 0)
        {
            right = p;
        }
    }
    close_boxes();
    char question[TEXT_SIZE];
    copy_item(question, sizeof question,
              indexed_item(career_text_file, record[1]));
    show_answer(1);
    show_question(question, QUESTION_WIDE);
    int chosen = choose_answer(3, 1);
    if (chosen == right)
    {
        react_right();
        close_question();
        add_points(2);
        player.boss_passed++;
    }
    else if (chosen >= 0 && game_state == GAME_RUNNING)
    {
        react_wrong();
        teach_answer(question, answer_list[right - 1], 0);
        close_boxes();
        show_announcement(announcement(BOSS_WRONG_ANNOUNCEMENT));
        wait_seconds(2);
        show_tip(k);
    }
    close_boxes();
}

void run_set()
{
    // With no place shown, the picture drawn next closes the boxes first.
    scene_shown = 0;
    forget_misses();
    backload(1 + random(4));
    int game = player.mode == 0;
    if (game)
    {
        show_appointments();
    }
    load_figures();
    if (game)
    {
        question_file = month_files[player.career][player.month];
    }
    else
    {
        question_file =
            player.abroad ? NATIONAL_FILES + player.country : player.category;
    }
    if (load_question_text(question_file) < 0)
    {
        return;
    }
    leave_quiz = 0;
    quiz_interlude = game_interludes;
    run_quiz();
    close_boxes();
    leave_quiz = 0;
    if (game && game_state == GAME_RUNNING && player.boss_passed < 8 &&
        (player.tips_shown >= player.boss_passed + 2 ||
         player.boss_passed == 7))
    {
        show_announcement(announcement(BOSS_ANNOUNCEMENT));
        wait_seconds(2);
        boss_question();
    }
    review_misses();
}

int month_in_play;

void reset_play()
{
    month_in_play = 0;
    memcpy(boss_answer_order, FIRST_ANSWER_ORDER, sizeof boss_answer_order);
}

void month_turn()
{
    // The month counts as played whatever ended it.
    player.month++;
    if (player.month >= MONTHS && game_state == GAME_RUNNING)
    {
        game_state = GAME_TIME_UP;
    }
}

void run_play()
{
    game_state = GAME_RUNNING;
    if (player.mode == 0)
    {
        choose_career();
        load_question_index(player.abroad);
        if (game_state == GAME_RUNNING)
        {
            load_career_questions(player.career_copy);
        }
        // A game saved after its twelfth month has no month left to play.
        if (player.month >= MONTHS && game_state == GAME_RUNNING)
        {
            game_state = GAME_TIME_UP;
        }
        while (game_state == GAME_RUNNING)
        {
            month_in_play = 1;
            run_set();
            month_turn();
            month_in_play = 0;
        }
        return;
    }
    while (game_state == GAME_RUNNING)
    {
        if (player.abroad == 0)
        {
            choose_category();
        }
        else
        {
            choose_country();
        }
        load_question_index(player.abroad);
        if (game_state == GAME_RUNNING)
        {
            run_set();
        }
        if (game_state == GAME_RUNNING && continue_or_quit() == KEY_ESC)
        {
            game_state = GAME_QUIT;
        }
    }
}
