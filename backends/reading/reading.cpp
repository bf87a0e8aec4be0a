// reading.cpp -- the reading's round: the frame compared with the one
// last told, then its pictures and its texts told.

#include "backends/reading/reading.h"
#include "backends/reading/read_pictures.h"
#include "backends/reading/read_screen.h"
#include "platform/platform.h"

#include <cstring>

// Each poll's frame is compared byte for byte with a kept copy, and only a changed one is read
// into cells and texts; these are told against the previous round's, which they then replace.
static READ_LINE say_line;
static const uint8_t (*glyph_table)[8];
static uint8_t told_frame[PLAT_FRAME_SIZE];
static int told_any;
static READ_SCREEN told;
static READ_SCREEN seen;

void reading_start(const uint8_t (*glyphs)[8], READ_LINE say)
{
    pictures_learn();
    say_line = say;
    glyph_table = glyphs;
    told_any = 0;
    told.count = 0;
    told.rect_count = 0;
    told.cover_count = 0;
}

void reading_opened(const char *name)
{
    pictures_opened(name);
}

int reading_show()
{
    const uint8_t *frame = plat_frame();
    // Until told_any is set, told_frame holds no frame worth comparing, so the first call goes on
    // to read whatever is shown.
    if (told_any && memcmp(frame, told_frame, PLAT_FRAME_SIZE) == 0)
    {
        return 0;
    }
    memcpy(told_frame, frame, PLAT_FRAME_SIZE);
    told_any = 1;
    int lines = pictures_tell(say_line);
    SCREEN_CELL cells[25][40];
    screen_text_cells(glyph_table, cells);
    read_texts(cells, seen);
    lines += read_tell(told, seen, say_line);
    // Copied only after read_tell, which needs the old texts and leaves the open boxes in seen's
    // covers.
    told = seen;
    return lines;
}

void reading_say(const char *line)
{
    say_line(line);
}
