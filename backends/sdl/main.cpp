// main.cpp -- deportment: the game in a window on the desktop.
//
// The player files live in a folder of the player's own (under the XDG
// data home, or on Windows in %APPDATA%); the data files are read from
// the game folder beside the program (the build's, or the installed one)
// when that folder has no file of the name. The game opens every file by
// its plain name.
//
//   deportment [--learn]    (--learn: the game's learning aids on)

#include "game/program.h"
#include "players/player.h"
#include "questions/learn.h"
#include "platform/dos_files.h"
#include "backends/folders.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_host.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
    {
        if (strcmp(argv[i], "--learn") != 0)
        {
            host_tell("usage: deportment [--learn]");
            return 2;
        }
        learning_aids = 1;
    }
    if (sdl_start() < 0)
    {
        host_start_failed();
        return 1;
    }
    std::string players = player_folder();
    std::string data = data_folder();
    dos_file_dir(players.c_str());
    // Player files live only in the player's folder.
    dos_read_dir(data.c_str(), is_player_file);
    sdl_run(run_program);
}
