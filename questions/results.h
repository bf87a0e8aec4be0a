// results.h -- the results of a Practice quiz and of the game so far.

#pragma once

// The category results of a Practice quiz; waits for a key.
void show_category_stats(int received, int first_right);

// The overall results since the game started; waits for a key.
void show_overall_results();

// The percentage line's figure of the overall results.
int overall_percentage(int asked, int correct);
