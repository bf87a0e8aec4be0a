// host_posix.cpp -- the operating system's part of the host programs on
// POSIX.

#include "backends/folders.h"
#include "backends/host_clock.h"
#include "backends/host_system.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

// Answers the host programs' questions about time, files and folders with POSIX calls. No state is
// kept between calls, so their order is free. The path tests follow symbolic links and take a
// failed stat as no.
int64_t host_now_ns()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

void host_local_time(time_t t, struct tm &local)
{
    localtime_r(&t, &local);
}

int host_is_folder(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int host_is_file(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string player_folder()
{
    const char *xdg = getenv("XDG_DATA_HOME");
    const char *home = getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset; without HOME either, the current directory is the
    // base.
    std::string base = xdg && *xdg ? xdg
                       : home      ? std::string(home) + "/.local/share"
                                   : ".";
    std::string dir = base + "/deportment";
    // Each level in turn, as mkdir -p would.
    for (size_t i = 1; i <= dir.size(); i++)
    {
        // Starting at 1 skips a root slash: /d/deportment makes /d, then /d/deportment.
        if (i == dir.size() || dir[i] == '/')
        {
            mkdir(dir.substr(0, i).c_str(), 0755);
        }
    }
    return dir;
}

std::string program_folder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
    {
        return "./";
    }
    // readlink adds no terminating zero, so its length bounds the string.
    std::string exe(path, (size_t)n);
    return exe.substr(0, exe.rfind('/') + 1);
}
