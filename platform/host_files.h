// host_files.h -- the host's file calls the DOS file services make.
//
// The one place where the machine's files differ by host: POSIX
// (host_files_posix.cpp) or Windows (host_files_windows.cpp), one built
// for each program. Paths are UTF-8; files are read and written as bytes,
// never as text. A call that fails sets errno as POSIX names it (ENOENT,
// ENOTDIR, EEXIST, EACCES, ENOSPC, EROFS, EIO), on every host.
// Only platform/dos_files.cpp includes this header.

#pragma once

#include <cstddef>
#include <string>

// The descriptor of path opened for reading, or for writing created and
// emptied, if it is a regular file (a folder, pipe or device is refused
// with EACCES, and opening one never waits); -1 with errno set.
int host_open_file(const std::string &path, int for_writing);

// The descriptor of path created for writing where no file has the
// name, held by this program until closed so that host_remove_unheld
// leaves it; -1 with errno set (EEXIST when the name is taken).
int host_create_held(const std::string &folder, const std::string &path);

// Removes from folder each file that no program holds whose name pick
// takes with stem: one that a save cut short left behind. The number
// removed.
unsigned host_remove_unheld(const std::string &folder,
                            int (*pick)(const char *name, const char *stem),
                            const char *stem);

// Reads or writes up to count bytes; the number done (0 at the end of a
// file) or -1.
long host_read(int fd, void *buffer, size_t count);
long host_write(int fd, const void *buffer, size_t count);
// 0, or -1.
int host_close(int fd);
// Puts the file's data on the disk: 0, or -1.
int host_sync(int fd);

// Renames from to to, replacing a file of the new name in one step: 0,
// or -1 with errno set.
int host_rename_over(const std::string &from, const std::string &to);
// Renames from to to where no file has the new name, in one step: 0, 1
// when a file has it (nothing changes), or -1 with errno set.
int host_rename_new(const std::string &from, const std::string &to);
// Deletes a file: 0, or -1 with errno set.
int host_delete(const std::string &path);

// A number that differs between programs running at once.
unsigned host_program_number();
