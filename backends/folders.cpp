// folders.cpp -- the host folders of data and player files.

#include "backends/folders.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

std::string player_folder()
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

std::string data_folder()
{
    // A build leaves its game folder beside the programs it builds; an
    // install keeps it by its own layout, the same from wherever the
    // install was moved to.
    std::string here = program_folder();
    struct stat st;
    if (stat((here + "game").c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    {
        return here + "game";
    }
    return here + DEPORTMENT_INSTALLED_GAME_DIR;
}

std::string program_folder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
    {
        return "./";
    }
    std::string exe(path, (size_t)n);
    return exe.substr(0, exe.rfind('/') + 1);
}
