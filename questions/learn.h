// learn.h -- the learning aids a teacher may switch on: the right answer
// shown after a wrong one, and the misses of a set listed at its end.
//
// Off, the game plays exactly as without them. On, they only add screens
// that wait for a key: nothing of the player record, the counters or the
// random numbers changes.

#pragma once

// 1 when the aids are on; set by the program's start from its command
// line or its page, 0 otherwise.
extern int learning_aids;

// After the reaction to a wrong answer: shows the right answer in the
// answer box, a line on row 23 saying so, and waits for a key; the miss
// is kept for the review. A typed answer's keyword shows as the word to
// learn. Does nothing with the aids off or the game no longer running.
void teach_answer(const char *question, const char *answer, int typed);

// Forgets the misses kept so far; called as a set of questions starts.
void forget_misses();

// Shows the misses of the set, one a page, each with its right answer,
// a key for each page; then forgets them.
void review_misses();

// The misses kept, for the tests.
int miss_count();
