// quiz.cpp -- the quiz, the two ways of answering, the reactions, points
// and steps.

#include "questions/quiz.h"
#include "game/game.h"
#include "media/figure.h"
#include "media/scenes.h"
#include "media/sqz.h"
#include "media/tune.h"
#include "players/player.h"
#include "questions/data.h"
#include "questions/learn.h"
#include "questions/results.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "screen/wnd.h"
#include "support/clock.h"

#include <cstring>

int16_t question_file;
int16_t leave_quiz;
void (*quiz_interlude)(int left);
uint8_t wrong_streak;

// The answer order: which slot of an index record (0 the right answer)
// is shown at positions 1-3. It lives for the whole run and is shuffled
// again before every choice question.
static uint8_t answer_order[3] = {FIRST_ANSWER_ORDER[0], FIRST_ANSWER_ORDER[1],
                                  FIRST_ANSWER_ORDER[2]};
static char answer_texts[3][TEXT_SIZE];

void reset_quiz()
{
    question_file = 0;
    leave_quiz = 0;
    quiz_interlude = nullptr;
    wrong_streak = 0;
    memcpy(answer_order, FIRST_ANSWER_ORDER, sizeof answer_order);
    memset(answer_texts, 0, sizeof answer_texts);
}

static WND typing_wnd = {.x1 = 13,
                         .y1 = 13,
                         .x2 = 38,
                         .y2 = 13,
                         .flags = WND_SAVE | WND_BAND,
                         .style = ATTR_INVERSE,
                         .colour = 3};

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

int judge_typed(const char *keyword)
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
    if (contains_keyword(typed, keyword))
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

void react_right()
{
    show_figure(FRAME_RIGHT);
    show_item(remark(RIGHT_REMARK + random(RIGHT_REMARKS)));
    wrong_streak = 0;
    tune_right();
    show_figure(FRAME_NEUTRAL);
    wait_seconds(1);
    show_message(" ");
}

void react_wrong()
{
    show_figure(FRAME_WRONG);
    show_item(remark(WRONG_REMARK + random(WRONG_REMARKS)));
    tune_wrong();
    show_figure(FRAME_NEUTRAL);
    wrong_streak++;
    if (wrong_streak % 3 == 0 && player.mode == 0)
    {
        show_item(remark(STREAK_REMARK + random(STREAK_REMARKS)));
        wait_seconds(3);
    }
    show_message(" ");
}

// Puts the question up: its scene picture when the scene changes, then
// the box, narrow beside a scene, wide without.
static void put_question(const char *text, int scene)
{
    if (scene >= 1 && scene <= 4)
    {
        if (scene != scene_shown)
        {
            backload(scene + 5);
        }
        show_question(text, QUESTION_NARROW);
    }
    else
    {
        if (scene_shown != 0)
        {
            backload(5);
        }
        show_question(text, QUESTION_WIDE);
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

// One run of a quiz: the file's questions in their shuffled order, where
// the run stands in it, and what the Practice results count.
struct QUIZ
{
    uint8_t order[MAX_QUESTIONS];
    int count;       // questions in the file
    int first;       // the file's first record in its group's index
    int next;        // place in order of the next question to try
    int repeat;      // 1 in Practice's pass over those not answered right
    int first_right; // answered right when first put
};

// Five passes, each swapping every place with a random one.
static void shuffle_questions(QUIZ &z)
{
    for (int j = 0; j < z.count; j++)
    {
        z.order[j] = (uint8_t)j;
    }
    for (int pass = 0; pass < 5; pass++)
    {
        for (int j = 0; j < z.count; j++)
        {
            int r = random(z.count);
            uint8_t t = z.order[j];
            z.order[j] = z.order[r];
            z.order[r] = t;
        }
    }
}

// The next question not answered right; once every one of the file has
// been, they all become new (not in the repeat pass).
static int next_question(QUIZ &z)
{
    if (z.next >= z.count)
    {
        z.next = 0;
    }
    int q = z.order[z.next++];
    int tries = 0;
    while (is_answered(q))
    {
        if (z.next >= z.count)
        {
            z.next = 0;
        }
        q = z.order[z.next++];
        if (++tries >= z.count && !z.repeat)
        {
            clear_answered();
            tries = 0;
        }
    }
    return q;
}

// Asks for the typed answer of question q, judged against the keyword
// item of its record.
static void ask_typed(QUIZ &z, int q, const char *question, int keyword_item)
{
    char keyword[TEXT_SIZE];
    question_item(keyword, keyword_item);
    if (judge_typed(keyword))
    {
        mark_answered(q);
        player.correct_total++;
        z.first_right += !z.repeat;
        return;
    }
    if (!leave_quiz)
    {
        teach_answer(question, keyword, 1);
    }
    if (z.repeat)
    {
        // A typed question is not asked a third time.
        mark_answered(q);
        show_item(remark(REPEAT_WRONG_REMARK));
        wait_seconds(3);
    }
}

// Lets the player choose among the answers offered for question q; the
// right one stands at position right.
static void ask_choice(QUIZ &z, int q, const char *question, int right)
{
    show_answer(1);
    int chosen = choose_answer(3, 1);
    if (chosen < 0)
    {
        leave_quiz = 1;
    }
    else if (chosen == right)
    {
        // Marked before the reaction plays: a game switched off during it
        // is saved with the question answered.
        mark_answered(q);
        react_right();
        player.correct_total++;
        z.first_right += !z.repeat;
        close_question();
        add_points(1);
    }
    else if (game_state == GAME_RUNNING)
    {
        react_wrong();
        teach_answer(question, answer_texts[right - 1], 0);
    }
}

// Reads question q's record and offers its answers; then, unless the game
// or the quiz has ended meanwhile, puts the question and asks it.
static void ask_question(QUIZ &z, int q)
{
    uint8_t record[INDEX_RECORD];
    read_record(question_index_file, z.first + q, record);
    int typed = record[2] == TYPED_ANSWER;
    int right = typed ? 0 : offer_answers(record);
    close_boxes();
    if (game_state != GAME_RUNNING || leave_quiz)
    {
        return;
    }
    char question[TEXT_SIZE];
    question_item(question, record[1]);
    put_question(question, record[0]);
    if (typed)
    {
        ask_typed(z, q, question, record[3]);
    }
    else
    {
        ask_choice(z, q, question, right);
    }
    player.asked_total++;
}

void run_quiz()
{
    close_boxes();
    if (load_question_text(question_file) < 0)
    {
        return;
    }
    QUIZ z = {};
    z.count = question_counts[question_file];
    z.first = first_index_record(question_file);
    int practice = player.mode != 0;
    if (practice)
    {
        clear_answered();
    }
    shuffle_questions(z);
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    int left = practice ? z.count : random(2) + 7;
    int any_left = 0;
    show_figure(FRAME_NEUTRAL);

    for (;;)
    {
        int running = game_state == GAME_RUNNING && !leave_quiz;
        if (!(running && (left > 0 || (practice && z.repeat && any_left))))
        {
            break;
        }
        if (!practice && quiz_interlude)
        {
            quiz_interlude(left);
        }
        ask_question(z, next_question(z));
        if (left > 0)
        {
            left--;
        }
        if (practice && left == 0)
        {
            z.repeat = 1;
            any_left = 0;
            for (int i = 0; i < z.count; i++)
            {
                any_left |= !is_answered(i);
            }
        }
    }
    close_boxes();
    if (practice)
    {
        show_category_stats(z.count - left, z.first_right);
    }
}
