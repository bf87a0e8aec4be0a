// results.cpp -- the two results screens.

#include "questions/results.h"
#include "game/game.h"
#include "players/player.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <cstdio>

static WND results_wnd = {.x1 = 6,
                          .y1 = 1,
                          .x2 = 33,
                          .y2 = 6,
                          .flags = WND_SAVE | WND_FRAME,
                          .style = ATTR_INVERSE,
                          .colour = 3};

// Shows four lines in the results window until a key; the window is
// opened six rows high.
static void show_results(const char *const lines[4])
{
    results_wnd.y2 = (int8_t)(results_wnd.y1 + 5);
    wnd_open(results_wnd);
    for (int i = 0; i < 4; i++)
    {
        wnd_puts(results_wnd, lines[i]);
    }
    show_message("Press any key to continue..");
    wait_game_key();
    wnd_close(results_wnd);
    show_message(" ");
}

void show_category_stats(int received, int first_right)
{
    char figures[3][32];
    snprintf(figures[0], sizeof figures[0], "Questions received: %d", received);
    snprintf(figures[1], sizeof figures[1], "Correct on first try: %d",
             first_right);
    snprintf(figures[2], sizeof figures[2], "Percentage correct: %d%%",
             received ? first_right * 100 / received : 0);
    const char *const lines[4] = {"    THIS CATEGORY:\n\n", figures[0],
                                  figures[1], figures[2]};
    show_results(lines);
}

int overall_percentage(int asked, int correct)
{
    if (asked == 0)
    {
        return 0;
    }
    // Above 300 right the figure is worked in two parts, each cut towards
    // zero, so it may come out one below the exact share.
    if (correct <= 300)
    {
        return correct * 100 / asked;
    }
    return 300 * 100 / asked + (correct - 300) * 100 / asked;
}

void show_overall_results()
{
    char figures[3][32];
    snprintf(figures[0], sizeof figures[0], "Number of questions: %d",
             player.asked_total);
    snprintf(figures[1], sizeof figures[1], "Correct answers:     %d",
             player.correct_total);
    snprintf(figures[2], sizeof figures[2], "Percentage correct: %d%%",
             overall_percentage(player.asked_total, player.correct_total));
    const char *const lines[4] = {"  OVERALL RESULTS:\n\n", figures[0],
                                  figures[1], figures[2]};
    show_results(lines);
}
