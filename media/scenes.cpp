// scenes.cpp -- loading the named pictures and showing them at their place.

#include "media/scenes.h"
#include "game/game.h"
#include "media/pictures.h"
#include "media/sqz.h"
#include "screen/error.h"
#include "support/load_file.h"

#include <cstdlib>

// Each call reads one picture file into a temporary heap buffer, has it decoded into the frame and
// frees the buffer.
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
    PICTURE_FILE picture = picture_file(index);
    int count = load_file(picture.file, buffer, SQZ_CAPACITY);
    if (count < SQZ_MIN)
    {
        show_message("DISK ERROR!");
    }
    else
    {
        // The kind doubles as the index into PICTURE_PLACES: index 5, "blank", is a panel, so it
        // lands at column 18, row 16.
        const PICTURE_PLACE &at = PICTURE_PLACES[picture.kind];
        sqz_show(buffer, count, at.column, at.row);
    }
    free(buffer);
}
