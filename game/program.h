// program.h -- the run of the program from its start to its exit.

#pragma once

// The program: start-up, play, the closing sequence, exit code 0. The
// command line is not read. Does not return.
[[noreturn]] void run_program();

// Puts every global of the game in its state at rest, as the program has
// it when it starts: the screen up with its full-screen window and the
// message line open, the generator seeded, the game running, the player
// record empty (slot 1, colour monitor, sound on), no data file or figure
// loaded, and every field of play, quiz and clock cleared. The start-up
// begins with it; the tests and fuzzers reset with it between runs.
void reset_game();

// Brings the screen up, shows the title and runs the roster and set-up.
// 0 when play may begin, -1 when no player was chosen.
int start_up();

// Prepares the player record for play: a saved Game-mode game resumes,
// anything else starts afresh.
void start_game();
