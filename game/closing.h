// closing.h -- the closing sequence: outcome, last key, text mode.

#pragma once

// The outcome message of each game state 1-4 (index 0 is unused).
extern const char *const outcome_messages[5];

// Formats "Career steps taken: ..." for steps into text (100 bytes).
void career_steps_text(char *text, int size, int steps);

// Records whether the game can be resumed, saves it and tells how it
// ended (with_game 1), then waits for a key and returns to text mode.
void finish_run(int with_game);
