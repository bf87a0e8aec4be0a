// main.cpp -- deportment-term: the game in a terminal, drawn or read.
//
//   deportment-term [--read]
//
// Drawn, the screen fills a terminal of 80x25 (40x25 at least) in its
// colours; with --read, the texts that appear are written as plain lines
// for a screen reader or a Braille display, and pictures by their names.
// The player files live in the player's own folder and the data files
// in the game folder, as for the desktop game.
//
// This file joins the backend to the game: it starts the game's program,
// reads the screen with the game's glyphs, and names the pictures by the
// files the game opens and, for the figure's faces, by the frames the
// game's decoder draws.

#include "game/program.h"
#include "media/pictures.h"
#include "media/sqz.h"
#include "platform/cga.h"
#include "platform/dos_files.h"
#include "backends/folders.h"
#include "platform/platform.h"
#include "backends/term/term.h"
#include "players/player.h"
#include "screen/scr.h"

#include <cstdio>
#include <cstring>
#include <string>

struct PICTURE_NAME
{
    const char *file;
    const char *name; // null: not told
};

static const PICTURE_NAME PICTURES[] = {
    {"title.sqz", "the title"},
    {"border1.sqz", "the office"},
    {"border2.sqz", "the city at night"},
    {"border3.sqz", "the dining room"},
    {"border4.sqz", "travel"},
    {"blank.sqz", nullptr},
    {"place1.sqz", "a desk by the window"},
    {"place2.sqz", "the table laid for a business meal"},
    {"place3.sqz", "the reception"},
    {"place4.sqz", "the meeting abroad"},
};

// The figures, set by set as figure_sets lists their frames.
static const char *const FIGURES[5] = {
    "the lady", "the young man", "the gentleman", "the boss", "the young woman",
};
static const char *const FACES[3] = {"", " frowns", " smiles"};

// A figure's frame as the decoder draws it at its place: the bytes of
// pixel rows 98-177, byte columns 4-19, and which of them it draws.
constexpr int FIGURE_TOP = 98;
constexpr int FIGURE_ROWS = 80;
constexpr int FIGURE_LEFT = 4;
constexpr int FIGURE_BYTES = 16;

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
        memcpy(out[r], frame + plat_row_start(FIGURE_TOP + r) + FIGURE_LEFT,
               FIGURE_BYTES);
    }
}

// Draws each frame file with the game's decoder, once on a frame of 0
// bytes and once on one of FF bytes: the bytes alike both times are the
// ones it draws. The machine is put back as at power-on after.
static void learn_figures()
{
    static uint8_t data[SQZ_CAPACITY];
    static uint8_t other[FIGURE_ROWS][FIGURE_BYTES];
    for (int i = 0; i < 15; i++)
    {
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
        FIGURE_FRAME_BYTES &f = frames[i];
        memset(plat_frame(), 0, PLAT_FRAME_SIZE);
        sqz_show(data, n, 2, FIGURE_TOP);
        copy_region(f.bytes);
        memset(plat_frame(), 0xFF, PLAT_FRAME_SIZE);
        sqz_show(data, n, 2, FIGURE_TOP);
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

static void hear_open(const char *name)
{
    for (const PICTURE_NAME &p : PICTURES)
    {
        if (strcmp(name, p.file) == 0)
        {
            opened = p.name;
            return;
        }
    }
    for (int i = 0; i < 15; i++)
    {
        if (strcmp(name, figure_sets[i]) == 0)
        {
            figure_set = i / 3;
            face_told = -1;
        }
    }
}

// The pictures just shown: the one last opened, and the figure's face
// when it has changed (its first face after it is loaded, then each
// reaction; the return to the first is not told).
static const char *name_pictures()
{
    static char names[96];
    names[0] = '\0';
    if (opened)
    {
        snprintf(names, sizeof names, "%s", opened);
        opened = nullptr;
    }
    if (figure_set >= 0)
    {
        int face = -1;
        for (int f = 0; f < 3 && face < 0; f++)
        {
            face = shows_frame(3 * figure_set + f) ? f : -1;
        }
        if (face >= 0 && face != face_told && (face != 0 || face_told < 0))
        {
            size_t n = strlen(names);
            snprintf(names + n, sizeof names - n, "%s%s%s", n ? "\n" : "",
                     FIGURES[figure_set], FACES[face]);
        }
        if (face >= 0)
        {
            face_told = face;
        }
    }
    return names[0] ? names : nullptr;
}

static int usage()
{
    fprintf(stderr, "usage: deportment-term [--read]\n");
    return 2;
}

int main(int argc, char **argv)
{
    int mode = TERM_PICTURE;
    for (int i = 1; i < argc; i++)
    {
        if (strcmp(argv[i], "--read") == 0)
        {
            mode = TERM_READING;
        }
        else
        {
            return usage();
        }
    }
    std::string players = player_folder();
    std::string data = data_folder();
    dos_file_dir(players.c_str());
    // Player files live only in the player's folder.
    dos_read_dir(data.c_str(), is_player_file);
    if (mode == TERM_READING)
    {
        learn_figures();
        dos_watch_opens(hear_open);
        term_name_pictures(name_pictures);
    }
    if (term_start(mode, font8x8) < 0)
    {
        return 1;
    }
    run_program();
    plat_exit(0);
}
