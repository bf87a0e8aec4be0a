// play.h -- the loops of play, Game and Practice.

#pragma once

// Runs sets of questions until the game state leaves 0.
void run_play();

// One set of questions: border, appointments (Game), figure, quiz, and
// in Game mode the boss question when it is due.
void run_set();

// Shows career tip k in the question box for 5 seconds.
void show_tip(int k);

// The boss question of the career, record boss_passed.
void boss_question();

// After each Game month: the next month, and time up after the twelfth.
void month_turn();

// The loops' run-time fields as at the program's start: no month in play,
// the boss's answer order back at its first.
void reset_play();

// 1 while a Game month's set of questions runs, before its month turn.
extern int month_in_play;
