// dos_files.cpp -- the DOS file services on the host's files.

#include "platform/dos_files.h"
#include "platform/host_files.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// DOS keeps a handful of handles; these are the program's own.
constexpr int FILE_HANDLES = 16;
static int file_fds[FILE_HANDLES];
static int file_used[FILE_HANDLES];
// Folders of any length the host takes: a long one is never cut.
static std::string file_dir;
static std::string read_dir;

void dos_file_dir(const char *dir)
{
    file_dir = dir ? dir : "";
}

// Names the second folder never gives.
static int (*read_dir_skips)(const char *name);

void dos_read_dir(const char *dir, int (*skip)(const char *name))
{
    read_dir = dir ? dir : "";
    read_dir_skips = skip;
}

// The host path of a name in a directory.
static std::string path_in(const std::string &dir, const char *name)
{
    return dir.empty() ? std::string(name) : dir + "/" + name;
}

// The host path of a name in the run's directory.
static std::string host_path(const char *name)
{
    return path_in(file_dir, name);
}

static int new_handle(int fd)
{
    if (fd < 0)
    {
        return -1;
    }
    for (int h = 0; h < FILE_HANDLES; h++)
    {
        if (!file_used[h])
        {
            file_used[h] = 1;
            file_fds[h] = fd;
            // Handles 0-4 belong to DOS's standard devices.
            return h + 5;
        }
    }
    host_close(fd);
    return -1;
}

static int handle_fd(int handle)
{
    int h = handle - 5;
    if (h < 0 || h >= FILE_HANDLES || !file_used[h])
    {
        return -1;
    }
    return file_fds[h];
}

// Renames and deletes done: the moments a folder's files are whole.
static unsigned files_changed;

static void (*open_watch)(const char *name);

void dos_watch_opens(void (*watch)(const char *name))
{
    open_watch = watch;
}

int plat_file_open(const char *name)
{
    int fd = host_open_file(host_path(name), 0);
    if (fd < 0 && errno == ENOENT && !read_dir.empty() &&
        !(read_dir_skips && read_dir_skips(name)))
    {
        fd = host_open_file(path_in(read_dir, name), 0);
    }
    if (fd < 0)
    {
        return errno == ENOENT || errno == ENOTDIR ? -1 : FILE_NOT_OPENED;
    }
    int handle = new_handle(fd);
    if (handle >= 0 && open_watch)
    {
        open_watch(name);
    }
    return handle;
}

// A disk that refuses new files, for tests of the save.
static int creates_fail;

void dos_fail_creates(int on)
{
    creates_fail = on;
}

int plat_file_create(const char *name)
{
    if (creates_fail)
    {
        return -1;
    }
    return new_handle(host_open_file(host_path(name), 1));
}

// 1 when name is the stem followed by three digits.
static int is_unique_name(const char *name, const char *stem)
{
    size_t n = strlen(stem);
    if (strncmp(name, stem, n) != 0 || strlen(name) != n + 3)
    {
        return 0;
    }
    for (size_t i = n; i < n + 3; i++)
    {
        if (name[i] < '0' || name[i] > '9')
        {
            return 0;
        }
    }
    return 1;
}

// The run folder as the host names it.
static std::string run_folder()
{
    return file_dir.empty() ? "." : file_dir;
}

int plat_file_create_unique(const char *stem, char *name)
{
    if (creates_fail || strlen(stem) > 8)
    {
        return -1;
    }
    // A file of a unique name that no program is writing was left behind
    // by a save cut short.
    files_changed += host_remove_unheld(run_folder(), is_unique_name, stem);
    // Start where another program is unlikely to, and take the first
    // name nothing has: only a file being written or a folder can have
    // one now.
    static unsigned next = host_program_number() * 7919u;
    int fd = -1;
    for (int tries = 0; tries < 1000; tries++)
    {
        snprintf(name, 16, "%s%03u", stem, next++ % 1000);
        fd = host_create_held(run_folder(), host_path(name));
        if (fd >= 0 || errno != EEXIST)
        {
            break;
        }
    }
    return new_handle(fd);
}

int plat_file_read(int handle, void *buffer, uint16_t count)
{
    int fd = handle_fd(handle);
    if (fd < 0)
    {
        return -1;
    }
    // One DOS read gives all it can; the host may give less at a time.
    int total = 0;
    while (total < count)
    {
        long n = host_read(fd, (uint8_t *)buffer + total, count - total);
        if (n < 0)
        {
            return -1;
        }
        if (n == 0)
        {
            break;
        }
        total += (int)n;
    }
    return total;
}

// Bytes the next writes may still put on the disk; -1 for no limit.
static long write_room = -1;

void dos_write_room(long bytes)
{
    write_room = bytes;
}

int plat_file_write(int handle, const void *buffer, uint16_t count)
{
    int fd = handle_fd(handle);
    if (fd < 0)
    {
        return -1;
    }
    if (write_room >= 0 && count > write_room)
    {
        count = (uint16_t)write_room;
    }
    if (write_room >= 0)
    {
        write_room -= count;
    }
    int total = 0;
    while (total < count)
    {
        long n = host_write(fd, (const uint8_t *)buffer + total, count - total);
        if (n <= 0)
        {
            // A full disk writes short; DOS reports the bytes written.
            return total > 0 ? total : (n < 0 ? -1 : 0);
        }
        total += (int)n;
    }
    return total;
}

int plat_file_close(int handle)
{
    int fd = handle_fd(handle);
    if (fd < 0)
    {
        return -1;
    }
    file_used[handle - 5] = 0;
    return host_close(fd);
}

int plat_file_commit(int handle)
{
    int fd = handle_fd(handle);
    return fd >= 0 && host_sync(fd) == 0 ? 1 : -1;
}

unsigned dos_files_changes()
{
    return files_changed;
}

int plat_file_rename(const char *from, const char *to)
{
    if (host_rename_over(host_path(from), host_path(to)) != 0)
    {
        return -1;
    }
    files_changed++;
    return 0;
}

int plat_file_rename_new(const char *from, const char *to)
{
    int done = host_rename_new(host_path(from), host_path(to));
    if (done == 1)
    {
        return FILE_EXISTS;
    }
    if (done != 0)
    {
        return -1;
    }
    files_changed++;
    return 0;
}

int plat_file_delete(const char *name)
{
    if (host_delete(host_path(name)) != 0)
    {
        return -1;
    }
    files_changed++;
    return 0;
}

void dos_files_reset()
{
    write_room = -1;
    creates_fail = 0;
    read_dir.clear();
    read_dir_skips = nullptr;
    for (int h = 0; h < FILE_HANDLES; h++)
    {
        if (file_used[h])
        {
            host_close(file_fds[h]);
            file_used[h] = 0;
        }
    }
}
