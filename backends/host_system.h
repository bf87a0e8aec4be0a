// host_system.h -- what the hosts' programs ask of the operating system,
// one place for each: host_posix.cpp or host_windows.cpp, one built for
// each program. Paths are UTF-8 on every host.
//
// The host's monotonic clock is host_now_ns (host_clock.h); the player's
// and the program's folders are player_folder and program_folder
// (folders.h); both are made here.

#pragma once

#include <ctime>
#include <string>

// The local time of day and date of t.
void host_local_time(time_t t, struct tm &local);

// 1 when path names a folder; host_is_file, a regular file.
int host_is_folder(const std::string &path);
int host_is_file(const std::string &path);
