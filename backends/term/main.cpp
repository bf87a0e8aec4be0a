// main.cpp -- deportment-term: the game in a terminal, drawn or read.
//
//   deportment-term [--read] [--learn]
//
// Drawn, the screen fills a terminal of 80x25 (40x25 at least) in its
// colours; with --read, the texts that appear are written as plain lines
// for a screen reader or a Braille display, and pictures by their names.
// The player files live in the player's own folder and the data files
// in the game folder, as for the desktop game. --learn switches the
// game's learning aids on.
//
// This file joins the backend to the game: it starts the game's program
// and reads the screen with the game's glyphs.

#include "game/program.h"
#include "platform/dos_files.h"
#include "backends/folders.h"
#include "platform/platform.h"
#include "backends/term/term.h"
#include "players/player.h"
#include "questions/learn.h"
#include "screen/scr.h"

#include <cstdio>
#include <cstring>
#include <string>

static int usage()
{
    fprintf(stderr, "usage: deportment-term [--read] [--learn]\n");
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
        else if (strcmp(argv[i], "--learn") == 0)
        {
            learning_aids = 1;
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
    if (term_start(mode, font8x8) < 0)
    {
        return 1;
    }
    run_program();
    plat_exit(0);
}
