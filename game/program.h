// program.h -- the run of the program from its start to its exit.

#pragma once

// The program: start-up, play, the closing sequence, exit code 0. The
// command line is not read. Does not return.
[[noreturn]] void run_program();

// Brings the screen up, shows the title and runs the roster and set-up.
// 0 when play may begin, -1 when no player was chosen.
int start_up();

// Prepares the player record for play: a saved Game-mode game resumes,
// anything else starts afresh.
void start_game();
