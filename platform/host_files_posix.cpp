// host_files_posix.cpp -- the DOS file services' host calls on POSIX.

#include "platform/host_files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int host_open_file(const std::string &path, int for_writing)
{
    // A pipe or device is opened without waiting for a writer, and then
    // refused.
    int flags = for_writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    int fd = open(path.c_str(), flags | O_NONBLOCK, 0644);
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

// The folder, open for its lock, or -1.
static int open_folder(const std::string &folder)
{
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY);
}

// A held file is locked by its maker from its creation to its close, and
// the maker holds the folder's lock shared from before it creates the
// file until it has locked it; so with the folder's lock held exclusive,
// a file that can be locked was left behind by a save cut short.
int host_create_held(const std::string &folder, const std::string &path)
{
    int dir = open_folder(folder);
    if (dir >= 0)
    {
        flock(dir, LOCK_SH);
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0)
    {
        flock(fd, LOCK_EX | LOCK_NB);
    }
    if (dir >= 0)
    {
        int saved = errno;
        close(dir);
        errno = saved;
    }
    return fd;
}

unsigned host_remove_unheld(const std::string &folder,
                            int (*pick)(const char *name, const char *stem),
                            const char *stem)
{
    unsigned removed = 0;
    int dir = open_folder(folder);
    if (dir >= 0)
    {
        flock(dir, LOCK_EX);
    }
    if (DIR *d = opendir(folder.c_str()))
    {
        while (struct dirent *e = readdir(d))
        {
            if (!pick(e->d_name, stem))
            {
                continue;
            }
            std::string path = folder + "/" + e->d_name;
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
                removed++;
            }
            close(fd);
        }
        closedir(d);
    }
    if (dir >= 0)
    {
        close(dir);
    }
    return removed;
}

long host_read(int fd, void *buffer, size_t count)
{
    return (long)read(fd, buffer, count);
}

long host_write(int fd, const void *buffer, size_t count)
{
    return (long)write(fd, buffer, count);
}

int host_close(int fd)
{
    return close(fd) == 0 ? 0 : -1;
}

int host_sync(int fd)
{
    return fsync(fd) == 0 ? 0 : -1;
}

// rename() replaces the file in one step.
int host_rename_over(const std::string &from, const std::string &to)
{
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

int host_rename_new(const std::string &from, const std::string &to)
{
    // A link is made only where no file has the name, in one step.
    if (link(from.c_str(), to.c_str()) == 0)
    {
        unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST)
    {
        return 1;
    }
    if (errno == ENOENT || errno == ENOTDIR || errno == EACCES ||
        errno == ENOSPC || errno == EROFS || errno == EIO)
    {
        return -1;
    }
    // A file system without links (a browser's): the name is looked at
    // first, and one program alone uses the folder there.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0)
    {
        return 1;
    }
    return host_rename_over(from, to);
}

int host_delete(const std::string &path)
{
    return unlink(path.c_str()) == 0 ? 0 : -1;
}

unsigned host_program_number()
{
    return (unsigned)getpid();
}
