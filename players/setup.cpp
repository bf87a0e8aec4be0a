// setup.cpp -- the set-up choices.

#include "players/setup.h"
#include "players/player.h"
#include "screen/menu.h"
#include "screen/scr.h"

// Asks the set-up questions one after another through a single two-item menu, refilled for each,
// and writes the answers into the player record. Except for the resume question, the index of the
// chosen item is the value stored. Leaving a menu ends the sequence at once, and answers already
// given stay in the record.
WND roster_wnd = {.x1 = 10,
                  .y1 = 1,
                  .x2 = 27,
                  .y2 = 8,
                  .flags = WND_SAVE | WND_FRAME,
                  .style = ATTR_INVERSE,
                  .colour = 3};

static const char *setup_items[2];
static MENU setup_menu = {.wnd = &roster_wnd,
                          .columns = 1,
                          .col_width = 18,
                          .first_row = 2,
                          .items = setup_items};

// Asks one question of the set-up menu; the choice, or -1.
static int ask(const char *heading, const char *first, const char *second)
{
    setup_menu.heading = heading;
    setup_items[0] = first;
    setup_items[1] = second;
    // The window is shared, so its height is set before each opening: y1 + 3 gives four rows, two
    // above the items and two for them.
    roster_wnd.y2 = (int8_t)(roster_wnd.y1 + 3);
    menu_open(setup_menu, 0);
    int choice = menu_run(setup_menu);
    menu_close(setup_menu);
    return choice;
}

int setup_choices()
{
    if (player.resumable == 1)
    {
        // " Resume" keeps every saved choice; the monitor is not asked, so
        // pictures keep their own palettes.
        int c = ask("Select one:\n", " Resume", " New Start");
        if (c < 0)
        {
            return -1;
        }
        // The index is turned round here: item 0 stores 1, item 1 stores 0.
        player.resumable = c == 0 ? 1 : 0;
    }
    // A fresh test, not an else, because New Start has just set the flag to 0.
    if (player.resumable == 0)
    {
        int c = ask("Sound?\n", " Yes ", " No ");
        if (c < 0)
        {
            return -1;
        }
        player.sound = (int16_t)c;
        c = ask("Your Monitor\n", " Color/RGB", " Green ");
        if (c < 0)
        {
            return -1;
        }
        player.monitor = (int16_t)c;
        scr_set_monitor(player.monitor);
        c = ask("Select One:\n", " Game", " Practice");
        if (c < 0)
        {
            return -1;
        }
        player.mode = (int16_t)c;
        // A Game leaves abroad alone here; choose_career derives it from the career.
        if (c == 1)
        {
            c = ask("Home or Abroad?\n", "National", "International");
            if (c < 0)
            {
                return -1;
            }
            player.abroad = (int16_t)c;
        }
    }
    wnd_clear(screen_wnd);
    return 1;
}
