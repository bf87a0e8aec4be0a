// scenes.cpp -- loading the named pictures and showing them at their place.

#include "media/scenes.h"
#include "game/game.h"
#include "media/sqz.h"
#include "screen/error.h"
#include "support/load_file.h"

#include <cstdio>
#include <cstdlib>

int16_t scene_shown;

void backload(int index)
{
    if (scene_shown == 0)
    {
        close_boxes();
    }
    uint8_t *buffer = (uint8_t *)malloc(SQZ_CAPACITY);
    if (!buffer)
    {
        show_error(20, "backload");
        return;
    }
    char name[16];
    snprintf(name, sizeof name, "%s.sqz", picture_names[index]);
    int count = load_file(name, buffer, SQZ_CAPACITY);
    if (count < SQZ_MIN)
    {
        show_message("DISK ERROR!");
    }
    else if (index >= 5)
    {
        sqz_show(buffer, count, 18, 16);
    }
    else
    {
        sqz_show(buffer, count, 0, 0);
    }
    free(buffer);
}
