// learn.cpp -- the learning aids: the right answer after a wrong one and
// the review of a set's misses.

#include "questions/learn.h"
#include "game/game.h"
#include "questions/items.h"
#include "screen/kbd.h"

#include <cstdio>
#include <cstring>

int learning_aids;

// A set holds 7 or 8 questions, an invitation and a boss question in a
// Game; a Practice file at most MAX_QUESTIONS, each kept once.
constexpr int MAX_MISSES = 128;

struct MISS
{
    char question[TEXT_SIZE];
    char answer[TEXT_SIZE];
};

static MISS misses[MAX_MISSES];
static int misses_kept;

int miss_count()
{
    return misses_kept;
}

void forget_misses()
{
    misses_kept = 0;
}

static void keep_miss(const char *question, const char *answer)
{
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, question);
    for (int i = 0; i < misses_kept; i++)
    {
        if (strcmp(misses[i].question, text) == 0)
        {
            return;
        }
    }
    if (misses_kept == MAX_MISSES)
    {
        return;
    }
    MISS &m = misses[misses_kept++];
    memcpy(m.question, text, sizeof text);
    copy_item(m.answer, sizeof m.answer, answer);
}

// A key, whatever it is: Esc here does not open the Continue/Quit menu.
static void any_key()
{
    kbd_flush();
    kbd_get();
}

void teach_answer(const char *question, const char *answer, int typed)
{
    if (!learning_aids || game_state != GAME_RUNNING)
    {
        return;
    }
    keep_miss(question, answer);
    show_answer_text(answer);
    show_message(typed ? "Answer with this word. Press a key.."
                       : "The right answer. Press a key..");
    any_key();
    show_message(" ");
}

void review_misses()
{
    if (learning_aids && game_state != GAME_FILE_ERROR)
    {
        for (int i = 0; i < misses_kept; i++)
        {
            close_boxes();
            show_question(misses[i].question, QUESTION_WIDE);
            show_answer_text(misses[i].answer);
            char line[40];
            snprintf(line, sizeof line, "Missed %d of %d. Press a key..", i + 1,
                     misses_kept);
            show_message(line);
            any_key();
        }
        if (misses_kept > 0)
        {
            close_boxes();
            show_message(" ");
        }
    }
    forget_misses();
}
