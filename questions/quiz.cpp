// quiz.cpp -- the quiz, the two ways of answering, the reactions, points
// and steps.

#include "questions/quiz.h"
#include "game/game.h"
#include "media/figure.h"
#include "media/sqz.h"
#include "media/tune.h"
#include "players/player.h"
#include "questions/results.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "screen/wnd.h"
#include "support/clock.h"

#include <cstring>

int16_t question_file;
int16_t leave_quiz;
char text_buffer[TEXT_SIZE];
uint8_t wrong_streak;

// The answer order: which slot of an index record (0 the right answer)
// is shown at positions 1-3. It lives for the whole run and is shuffled
// again before every choice question.
static uint8_t answer_order[3] = {1, 0, 2};
static char answer_texts[3][TEXT_SIZE];

static WND typing_wnd = {.x1 = 13, .y1 = 13, .x2 = 38, .y2 = 13,
                         .flags = WND_SAVE | WND_BAND, .style = ATTR_INVERSE,
                         .colour = 3};

constexpr int TYPED_MAX = 25;

void mark_answered(int q)
{
    player.answered[16 * question_file + q / 8] |= (uint8_t)(1 << (q % 8));
}

int is_answered(int q)
{
    return (player.answered[16 * question_file + q / 8] >> (q % 8)) & 1;
}

void clear_answered()
{
    memset(player.answered + 16 * question_file, 0, 16);
}

// Copies item n of the question texts into dest, unpacked.
static void question_item(char *dest, int n)
{
    copy_item(dest, TEXT_SIZE, indexed_item(question_text_file, n));
    unpack_text(dest);
}

// The typed text contains the keyword, capitals (0x41-0x5E) taken as
// lower case. The keyword is compared as stored.
static int contains_keyword(const char *typed, const char *keyword)
{
    int length = (int)strlen(keyword);
    // An empty keyword asks for nothing, so any answer is right.
    if (length == 0)
    {
        return game_state == GAME_RUNNING;
    }
    for (int start = 0; typed[start] && game_state == GAME_RUNNING; start++)
    {
        int i = 0;
        while (i < length && typed[start + i])
        {
            char c = typed[start + i];
            if (c >= 0x41 && c <= 0x5E)
            {
                c = (char)(c + 0x20);
            }
            if (c != keyword[i])
            {
                break;
            }
            i++;
        }
        if (i == length)
        {
            return 1;
        }
    }
    return 0;
}

int judge_typed()
{
    char typed[TYPED_MAX + 1];
    kbd_flush();
    show_message("Type your answer and press RETURN");
    wnd_open(typing_wnd);
    wnd_set_newline(typing_wnd, 0);
    wnd_cursor(typing_wnd, 1);
    if (wnd_getline(typing_wnd, typed, TYPED_MAX, 0) < 0)
    {
        game_state = GAME_QUIT;
    }
    if (typed[0] == 'q' || typed[0] == 'Q')
    {
        leave_quiz = 1;
    }
    if (contains_keyword(typed, text_buffer))
    {
        react_right();
        add_points(1);
        wnd_close(typing_wnd);
        return 1;
    }
    react_wrong();
    wnd_close(typing_wnd);
    return 0;
}

int choose_answer(int count, int first)
{
    int shown = first;
    show_message("Use < or > and press RETURN.");
    while (game_state == GAME_RUNNING && !leave_quiz)
    {
        int k = wait_game_key();
        if (k == KEY_RETURN)
        {
            return shown;
        }
        if (k == KEY_UP || k == '8')
        {
            shown = shown == 1 ? count : shown - 1;
            show_answer(shown);
        }
        else if (k == KEY_DOWN)
        {
            shown = shown == count ? 1 : shown + 1;
            show_answer(shown);
        }
        else if (k == '0' || k == 'O' || k == 'o')
        {
            show_overall_results();
        }
        else if (k == 'Q' || k == 'q')
        {
            close_boxes();
            return -1;
        }
    }
    return 0;
}

static void show_remark(int n)
{
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, remark(n));
    show_message(text);
}

void react_right()
{
    show_figure(FRAME_RIGHT);
    show_remark(6 + random(5));
    wrong_streak = 0;
    tune_right();
    show_figure(FRAME_NEUTRAL);
    wait_seconds(1);
    show_message(" ");
}

void react_wrong()
{
    show_figure(FRAME_WRONG);
    show_remark(1 + random(5));
    tune_wrong();
    show_figure(FRAME_NEUTRAL);
    wrong_streak++;
    if (wrong_streak % 3 == 0 && player.mode == 0)
    {
        show_remark(14 + random(3));
        wait_seconds(3);
    }
    show_message(" ");
}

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
        copy_item(text_buffer, TEXT_SIZE,
                  item_text(appointment_file, STEP_ITEM + player.steps));
        show_message(text_buffer);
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
        copy_item(text_buffer, TEXT_SIZE, remark(11 + random(3)));
        show_message(text_buffer);
        wait_seconds(3);
        show_message(" ");
    }
}

// Puts the question up: its scene picture when the scene changes, then
// the box, narrow beside a scene, wide without.
static void put_question(int scene)
{
    if (scene >= 1 && scene <= 4)
    {
        if (scene != scene_shown)
        {
            backload(scene + 5);
        }
        show_question(text_buffer, QUESTION_NARROW);
    }
    else
    {
        if (scene_shown != 0)
        {
            backload(5);
        }
        show_question(text_buffer, QUESTION_WIDE);
    }
    scene_shown = (int16_t)scene;
}

void shuffle_answers(uint8_t order[3])
{
    for (int pass = 0; pass < 3; pass++)
    {
        for (int j = 0; j < 3; j++)
        {
            int r = random(3);
            uint8_t t = order[j];
            order[j] = order[r];
            order[r] = t;
        }
    }
}

// Fills the answer list in the shuffled order; the right position.
static int offer_answers(const uint8_t record[INDEX_RECORD])
{
    shuffle_answers(answer_order);
    int right = 1;
    for (int j = 0; j < 3; j++)
    {
        int slot = answer_order[j];
        question_item(answer_texts[j], record[2 + slot]);
        answer_list[j] = answer_texts[j];
        if (slot == 0)
        {
            right = j + 1;
        }
    }
    return right;
}

void run_quiz()
{
    close_boxes();
    if (load_question_text(question_file) < 0)
    {
        return;
    }
    int count = question_counts[question_file];
    int first = base(question_file);
    int practice = player.mode != 0;
    if (practice)
    {
        clear_answered();
    }
    uint8_t order[MAX_QUESTIONS];
    for (int j = 0; j < count; j++)
    {
        order[j] = (uint8_t)j;
    }
    for (int pass = 0; pass < 5; pass++)
    {
        for (int j = 0; j < count; j++)
        {
            int r = random(count);
            uint8_t t = order[j];
            order[j] = order[r];
            order[r] = t;
        }
    }
    int next = 0;
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    int left = practice ? count : random(2) + 7;
    int first_right = 0;
    int repeat = 0;
    int any_left = 0;
    show_figure(FRAME_NEUTRAL);

    for (;;)
    {
        int running = game_state == GAME_RUNNING && !leave_quiz;
        if (!(running && (left > 0 || (practice && repeat && any_left))))
        {
            break;
        }
        if (!practice)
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

        // The next question not answered right; once every one of the
        // file has been, they all become new (not in the repeat pass).
        if (next >= count)
        {
            next = 0;
        }
        int q = order[next++];
        int tries = 0;
        while (is_answered(q))
        {
            if (next >= count)
            {
                next = 0;
            }
            q = order[next++];
            if (++tries >= count && !repeat)
            {
                clear_answered();
                tries = 0;
            }
        }

        uint8_t record[INDEX_RECORD];
        read_record(question_index_file, first + q, record);
        int typed = record[2] == TYPED_ANSWER;
        int right = typed ? 0 : offer_answers(record);
        close_boxes();
        question_item(text_buffer, record[1]);

        if (game_state == GAME_RUNNING && !leave_quiz)
        {
            put_question(record[0]);
            if (typed)
            {
                question_item(text_buffer, record[3]);
                if (judge_typed())
                {
                    mark_answered(q);
                    player.correct_total++;
                    first_right += !repeat;
                }
                else if (repeat)
                {
                    // A typed question is not asked a third time.
                    mark_answered(q);
                    copy_item(text_buffer, TEXT_SIZE, remark(15));
                    show_message(text_buffer);
                    wait_seconds(3);
                }
            }
            else
            {
                show_answer(1);
                int chosen = choose_answer(3, 1);
                if (chosen < 0)
                {
                    leave_quiz = 1;
                }
                else if (chosen == right)
                {
                    mark_answered(q);
                    react_right();
                    player.correct_total++;
                    first_right += !repeat;
                    close_question();
                    add_points(1);
                }
                else if (game_state == GAME_RUNNING)
                {
                    react_wrong();
                }
            }
            player.asked_total++;
        }

        if (left > 0)
        {
            left--;
        }
        if (practice && left == 0)
        {
            repeat = 1;
            any_left = 0;
            for (int i = 0; i < count; i++)
            {
                any_left |= !is_answered(i);
            }
        }
    }
    close_boxes();
    if (practice)
    {
        show_category_stats(count - left, first_right);
    }
}
