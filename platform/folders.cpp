// folders.cpp -- the host folders of data and player files.

#include "platform/folders.h"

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

// The folder with its links resolved and a trailing '/', or "" when it
// cannot be.
static std::string real_folder(const char *dir)
{
    char path[PATH_MAX];
    if (!realpath(dir, path))
    {
        return "";
    }
    return std::string(path) + "/";
}

std::string data_folder()
{
    std::string here = program_folder();
    // The running program's folder is resolved by the host, so the
    // build's is too before they are compared.
    if (here == real_folder(DEPORTMENT_BUILD_DIR))
    {
        return DEPORTMENT_BUILD_GAME_DIR;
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
