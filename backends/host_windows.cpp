// host_windows.cpp -- the operating system's part of the host programs on
// Windows. Paths are UTF-8 outside, wide inside.

#include "backends/folders.h"
#include "backends/host_clock.h"
#include "backends/host_system.h"
#include "platform/windows_text.h"

#include <windows.h>
#include <shlobj.h>

// The counter's rate, the same from boot to shut-down.
static int64_t counter_rate()
{
    LARGE_INTEGER rate;
    QueryPerformanceFrequency(&rate);
    return rate.QuadPart;
}

int64_t host_now_ns()
{
    static const int64_t rate = counter_rate();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the rest apart, so that the product never
    // overflows.
    int64_t seconds = now.QuadPart / rate;
    int64_t rest = now.QuadPart % rate;
    return seconds * 1000000000 + rest * 1000000000 / rate;
}

void host_local_time(time_t t, struct tm &local)
{
    localtime_s(&local, &t);
}

int host_is_folder(const std::string &path)
{
    DWORD a = GetFileAttributesW(windows_wide(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

int host_is_file(const std::string &path)
{
    DWORD a = GetFileAttributesW(windows_wide(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES &&
           !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// The player's roaming application data, %APPDATA%\deportment, made if
// it is missing.
std::string player_folder()
{
    PWSTR base = nullptr;
    std::string dir = ".";
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr,
                             &base) == S_OK)
    {
        dir = windows_utf8(base);
    }
    CoTaskMemFree(base);
    dir += "\\deportment";
    CreateDirectoryW(windows_wide(dir).c_str(), nullptr);
    return dir;
}

std::string program_folder()
{
    // Long paths are given whole: the buffer grows until the name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), (DWORD)path.size());
        if (n == 0)
        {
            return ".\\";
        }
        if (n < path.size())
        {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string exe = windows_utf8(path.c_str());
    return exe.substr(0, exe.find_last_of("\\/") + 1);
}
