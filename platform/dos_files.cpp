// dos_files.cpp -- the DOS file services on the host's files.

#include "platform/dos_files.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    close(fd);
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

// Opens path for reading if it is a regular file; the descriptor, or -1
// with errno set. A pipe or device is opened without waiting for a writer
// and refused.
static int open_regular(const char *path, int flags)
{
    int fd = open(path, flags | O_NONBLOCK, 0644);
    if (fd < 0)
    {
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) < 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        errno = EACCES;
        return -1;
    }
    // Reads and writes of a regular file never wait anyhow.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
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
    int fd = open_regular(host_path(name).c_str(), O_RDONLY);
    if (fd < 0 && errno == ENOENT && !read_dir.empty() &&
        !(read_dir_skips && read_dir_skips(name)))
    {
        fd = open_regular(path_in(read_dir, name).c_str(), O_RDONLY);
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
    return new_handle(
        open_regular(host_path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC));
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
static const char *run_folder()
{
    return file_dir.empty() ? "." : file_dir.c_str();
}

// The run folder, open for its lock, or -1.
static int open_folder()
{
    return open(run_folder(), O_RDONLY | O_DIRECTORY);
}

// Removes the files of unique names of the stem that no program is
// writing. Each is locked by its maker from its creation to its close,
// and the maker holds the folder's lock shared from before it creates the
// file until it has locked it; so with the folder's lock held exclusive
// here, a file that can be locked was left behind by a save cut short.
static void remove_leftovers(const char *stem)
{
    int folder = open_folder();
    if (folder >= 0)
    {
        flock(folder, LOCK_EX);
    }
    if (DIR *d = opendir(run_folder()))
    {
        while (struct dirent *e = readdir(d))
        {
            if (!is_unique_name(e->d_name, stem))
            {
                continue;
            }
            std::string path = host_path(e->d_name);
            int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
            if (fd < 0)
            {
                continue;
            }
            struct stat held, named;
            if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                // Still the file that was locked, not a new one of its
                // name made by a program that did not lock the folder.
                stat(path.c_str(), &named) == 0 &&
                named.st_ino == held.st_ino && named.st_dev == held.st_dev &&
                unlink(path.c_str()) == 0)
            {
                files_changed++;
            }
            close(fd);
        }
        closedir(d);
    }
    if (folder >= 0)
    {
        close(folder);
    }
}

int plat_file_create_unique(const char *stem, char *name)
{
    if (creates_fail || strlen(stem) > 8)
    {
        return -1;
    }
    remove_leftovers(stem);
    int folder = open_folder();
    if (folder >= 0)
    {
        flock(folder, LOCK_SH);
    }
    // Start where another program is unlikely to, and take the first
    // name nothing has: only a file being written or a folder can have
    // one now.
    static unsigned next = (unsigned)getpid() * 7919u;
    int fd = -1;
    for (int tries = 0; tries < 1000; tries++)
    {
        snprintf(name, 16, "%s%03u", stem, next++ % 1000);
        fd = open(host_path(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
        {
            flock(fd, LOCK_EX | LOCK_NB);
            break;
        }
        if (errno != EEXIST)
        {
            break;
        }
    }
    if (folder >= 0)
    {
        close(folder);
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
        ssize_t n = read(fd, (uint8_t *)buffer + total, count - total);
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
        ssize_t n = write(fd, (const uint8_t *)buffer + total, count - total);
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
    return close(fd) == 0 ? 0 : -1;
}

int plat_file_commit(int handle)
{
    int fd = handle_fd(handle);
    return fd >= 0 && fsync(fd) == 0 ? 1 : -1;
}

unsigned dos_files_changes()
{
    return files_changed;
}

int plat_file_rename(const char *from, const char *to)
{
    if (rename(host_path(from).c_str(), host_path(to).c_str()) != 0)
    {
        return -1;
    }
    files_changed++;
    return 0;
}

int plat_file_rename_new(const char *from, const char *to)
{
    std::string old_path = host_path(from), new_path = host_path(to);
    // A link is made only where no file has the name, in one step.
    if (link(old_path.c_str(), new_path.c_str()) == 0)
    {
        unlink(old_path.c_str());
        files_changed++;
        return 0;
    }
    if (errno == EEXIST)
    {
        return FILE_EXISTS;
    }
    if (errno == ENOENT || errno == ENOTDIR || errno == EACCES ||
        errno == ENOSPC || errno == EROFS || errno == EIO)
    {
        return -1;
    }
    // A file system without links (a browser's): the name is looked at
    // first, and one program alone uses the folder there.
    struct stat st;
    if (lstat(new_path.c_str(), &st) == 0)
    {
        return FILE_EXISTS;
    }
    return plat_file_rename(from, to);
}

int plat_file_delete(const char *name)
{
    if (unlink(host_path(name).c_str()) != 0)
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
            close(file_fds[h]);
            file_used[h] = 0;
        }
    }
}
