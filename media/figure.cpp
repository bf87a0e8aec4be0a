// figure.cpp -- the figure beside the questions: loading and showing its
// frames.

#include "media/figure.h"
#include "game/game.h"
#include "media/pictures.h"
#include "media/sqz.h"
#include "support/load_file.h"

#include <cstring>

static uint8_t slots[3][FIGURE_SLOT];
// Bytes of each slot that hold the frame loaded last; 0 until one was.
static int slot_size[3];

void load_figures()
{
    if (game_state != GAME_RUNNING)
    {
        return;
    }
    int set = random(5);
    for (int f = 0; f < 3; f++)
    {
        int count = load_file(figure_sets[3 * set + f], slots[f], FIGURE_SLOT);
        if (count < FIGURE_MIN)
        {
            // A short file has overwritten the start of the slot; what
            // was loaded before keeps its size.
            show_message("No sprites");
        }
        else
        {
            slot_size[f] = count;
        }
    }
}

void forget_figures()
{
    memset(slots, 0, sizeof slots);
    memset(slot_size, 0, sizeof slot_size);
}

void show_figure(int f)
{
    if (slot_size[f] >= FIGURE_MIN)
    {
        const PICTURE_PLACE &at = PICTURE_PLACES[PICTURE_FIGURE];
        sqz_show(slots[f], slot_size[f], at.column, at.row);
    }
}
