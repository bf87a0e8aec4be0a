// read_pictures.cpp -- the pictures by their names, and the figure's
// face by the frame it shows.

#include "backends/reading/read_pictures.h"
#include "media/pictures.h"
#include "media/sqz.h"
#include "platform/cga.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

// The pictures by their index in picture_names; null: not told.
static const char *const PICTURE_SAID[10] = {
    "the title",
    "the office",
    "the city at night",
    "the dining room",
    "travel",
    nullptr,
    "a desk by the window",
    "the table laid for a business meal",
    "the reception",
    "the meeting abroad",
};

// The figures, set by set as figure_sets lists their frames.
static const char *const FIGURES[5] = {
    "the lady", "the young man", "the gentleman", "the boss", "the young woman",
};
static const char *const FACES[3] = {"", " frowns", " smiles"};

// A figure's frame as the decoder draws it at its place: the bytes of its
// pixel rows and byte columns, and which of them it draws.
constexpr PICTURE_PLACE FIGURE = PICTURE_PLACES[PICTURE_FIGURE];
constexpr int FIGURE_ROWS = FIGURE.height;
constexpr int FIGURE_LEFT = 2 * FIGURE.column;
constexpr int FIGURE_BYTES = FIGURE.width / 4;

struct FIGURE_FRAME_BYTES
{
    uint8_t bytes[FIGURE_ROWS][FIGURE_BYTES];
    uint8_t drawn[FIGURE_ROWS][FIGURE_BYTES];
    int present;
};

static FIGURE_FRAME_BYTES frames[15];
static int figure_set = -1; // the set the game loaded last
static int face_told = -1;  // the frame last told, -1 none
static const char *opened;  // a picture opened and not yet told

static void copy_region(uint8_t out[FIGURE_ROWS][FIGURE_BYTES])
{
    const uint8_t *frame = plat_frame();
    for (int r = 0; r < FIGURE_ROWS; r++)
    {
        memcpy(out[r], frame + plat_row_start(FIGURE.row + r) + FIGURE_LEFT,
               FIGURE_BYTES);
    }
}

// Draws each frame file with the game's decoder, once on a frame of 0
// bytes and once on one of FF bytes: the bytes alike both times are the
// ones it draws.
void pictures_learn()
{
    static uint8_t data[SQZ_CAPACITY];
    static uint8_t other[FIGURE_ROWS][FIGURE_BYTES];
    for (int i = 0; i < 15; i++)
    {
        FIGURE_FRAME_BYTES &f = frames[i];
        f.present = 0;
        int h = plat_file_open(figure_sets[i]);
        if (h < 0)
        {
            continue;
        }
        int n = plat_file_read(h, data, sizeof data);
        plat_file_close(h);
        if (n < SQZ_HEADER)
        {
            continue;
        }
        memset(plat_frame(), 0, PLAT_FRAME_SIZE);
        sqz_show(data, n, FIGURE.column, FIGURE.row);
        copy_region(f.bytes);
        memset(plat_frame(), 0xFF, PLAT_FRAME_SIZE);
        sqz_show(data, n, FIGURE.column, FIGURE.row);
        copy_region(other);
        for (int r = 0; r < FIGURE_ROWS; r++)
        {
            for (int b = 0; b < FIGURE_BYTES; b++)
            {
                f.drawn[r][b] = f.bytes[r][b] == other[r][b];
            }
        }
        f.present = 1;
    }
    cga_reset();
    // Nothing the game has shown yet, whatever was watched of the reads.
    figure_set = -1;
    face_told = -1;
    opened = nullptr;
}

// 1 when the frame shows figure frame i where it draws.
static int shows_frame(int i)
{
    const FIGURE_FRAME_BYTES &f = frames[i];
    if (!f.present)
    {
        return 0;
    }
    uint8_t now[FIGURE_ROWS][FIGURE_BYTES];
    copy_region(now);
    int drawn = 0;
    int differ = 0;
    for (int r = 0; r < FIGURE_ROWS; r++)
    {
        for (int b = 0; b < FIGURE_BYTES; b++)
        {
            drawn += f.drawn[r][b];
            differ += f.drawn[r][b] && now[r][b] != f.bytes[r][b];
        }
    }
    return drawn > 0 && differ * 50 <= drawn;
}

void pictures_opened(const char *name)
{
    int i = picture_file_index(name);
    if (i < 0)
    {
        return;
    }
    if (i < 10)
    {
        opened = PICTURE_SAID[i];
        return;
    }
    figure_set = (i - 10) / 3;
    face_told = -1;
}

int pictures_tell(READ_LINE say)
{
    int lines = 0;
    if (opened)
    {
        say(opened);
        opened = nullptr;
        lines++;
    }
    if (figure_set < 0)
    {
        return lines;
    }
    int face = -1;
    for (int f = 0; f < 3 && face < 0; f++)
    {
        face = shows_frame(3 * figure_set + f) ? f : -1;
    }
    if (face >= 0 && face != face_told && (face != 0 || face_told < 0))
    {
        char line[64];
        snprintf(line, sizeof line, "%s%s", FIGURES[figure_set], FACES[face]);
        say(line);
        lines++;
    }
    if (face >= 0)
    {
        face_told = face;
    }
    return lines;
}
