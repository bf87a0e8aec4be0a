// quiz.h -- asking the questions of one question file.
//
// A quiz shuffles the file's questions, skips those answered right in an
// earlier game (Game mode), puts each with its scene picture and either
// offers three answers or asks for a typed one, judges it and adds the
// points of a right one (add_points, game.h). The answered flags live in
// the player record, 16 bytes a file.

#pragma once

#include <cstdint>

// Set by the game flow before each quiz: the file asked (0-36), and the
// leave flag, which Q sets and the game flow clears.
extern int16_t question_file;
extern int16_t leave_quiz;

// The interludes of Game mode: called before each question of a Game
// quiz with the count of questions still to ask. Set by the game flow;
// while null there are none.
extern void (*quiz_interlude)(int left);

// Wrong answers in a row since the last right one.
extern uint8_t wrong_streak;

// The quiz's run-time fields as at the program's start: file 0, the
// leave flag clear, no interludes, no wrong answers in a row, and the
// answer order back at (2nd, 1st, 3rd).
void reset_quiz();

// Runs one quiz of question_file.
void run_quiz();

// Asks for a typed answer and judges it against keyword: 1 right, 0
// wrong. Adds the point of a right answer.
int judge_typed(const char *keyword);

// Lets the player leaf through the answer list (count answers, answer
// first shown) and take one: its position, -1 for Q, 0 once the game
// state is no longer 0.
int choose_answer(int count, int first);

// An answer order names the slot of a record (0 the right answer) shown
// at positions 1-3. Each starts as (2nd, 1st, 3rd), and shuffle_answers
// mixes it: three passes, each swapping every place with a random one.
constexpr uint8_t FIRST_ANSWER_ORDER[3] = {1, 0, 2};
void shuffle_answers(uint8_t order[3]);

// The reactions to a right and to a wrong answer: the figure's frame, a
// remark, a tune.
void react_right();
void react_wrong();

// The answered flags of question q of question_file.
void mark_answered(int q);
int is_answered(int q);
void clear_answered();
