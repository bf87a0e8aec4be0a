// main.cpp -- deportment: the game in a window on the desktop.
//
// The player files live in a folder of the player's own (under the XDG
// data home); the data files are read from the game folder beside the
// program (the build's, or the installed one) when that folder has no
// file of the name. The game opens every file by its plain name.

#include "game/program.h"
#include "platform/bios.h"
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The folder of the player files, made if it is missing.
static std::string player_folder()
{
    const char *xdg = getenv("XDG_DATA_HOME");
    const char *home = getenv("HOME");
    std::string base = xdg && *xdg ? xdg
                       : home      ? std::string(home) + "/.local/share"
                                   : ".";
    std::string dir = base + "/deportment";
    // Each level in turn, as mkdir -p would.
    for (size_t i = 1; i <= dir.size(); i++)
    {
        if (i == dir.size() || dir[i] == '/')
        {
            mkdir(dir.substr(0, i).c_str(), 0755);
        }
    }
    return dir;
}

// The data files: the game folder beside the program in the build, or
// the installed one.
static std::string data_folder()
{
    char *base = SDL_GetBasePath();
    std::string here = base ? base : "./";
    SDL_free(base);
    struct stat st;
    if (stat((here + "game/et.das").c_str(), &st) == 0)
    {
        return here + "game";
    }
    return here + "../share/deportment/game";
}

int main()
{
    if (sdl_start() < 0)
    {
        fprintf(stderr, "deportment: no display to open a window on; to "
                        "play in a terminal, run deportment-headless "
                        "--interactive\n");
        return 1;
    }
    std::string players = player_folder();
    std::string data = data_folder();
    bios_file_dir(players.c_str());
    bios_read_dir(data.c_str());
    sdl_run(run_program);
}
