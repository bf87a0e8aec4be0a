// host_files_windows.cpp -- the DOS file services' host calls on Windows.
//
// Paths are UTF-8, turned into the wide names Windows takes, so that a
// folder of any letters works. Files are Windows handles behind C
// runtime descriptors, read and written with ReadFile and WriteFile:
// bytes, never text, whatever the runtime's mode.
//
// A file is held by being open: a program removing leftovers opens each
// for itself alone, which Windows refuses while another has it open.

#include "platform/host_files.h"
#include "platform/windows_text.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// errno for Windows's last error.
static void set_errno()
{
    switch (GetLastError())
    {
    // A folder missing on the way is ENOENT, as on POSIX: the second
    // folder is read from then.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        errno = ENOENT;
        break;
    case ERROR_DIRECTORY:
        errno = ENOTDIR;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_WRITE_PROTECT:
        errno = EROFS;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        errno = EACCES;
        break;
    default:
        errno = EIO;
        break;
    }
}

// The descriptor of an open handle, or -1 (the handle closed).
static int descriptor(HANDLE h)
{
    if (h == INVALID_HANDLE_VALUE)
    {
        set_errno();
        return -1;
    }
    int fd = _open_osfhandle((intptr_t)h, _O_BINARY);
    if (fd < 0)
    {
        CloseHandle(h);
        errno = EIO;
    }
    return fd;
}

static HANDLE handle_of(int fd)
{
    return (HANDLE)_get_osfhandle(fd);
}

int host_open_file(const std::string &path, int for_writing)
{
    std::wstring name = windows_wide(path);
    if (name.empty())
    {
        errno = ENOENT;
        return -1;
    }
    // Opened for reading, the file may still be renamed or deleted by
    // another program, as on POSIX.
    HANDLE h = CreateFileW(
        name.c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ,
        FILE_SHARE_READ |
            (for_writing ? 0 : FILE_SHARE_WRITE | FILE_SHARE_DELETE),
        nullptr, for_writing ? CREATE_ALWAYS : OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_DISK)
    {
        // A device (CON, NUL, COM1) or pipe: never a data file.
        CloseHandle(h);
        errno = EACCES;
        return -1;
    }
    return descriptor(h);
}

int host_create_held(const std::string &, const std::string &path)
{
    std::wstring name = windows_wide(path);
    if (name.empty())
    {
        errno = ENOENT;
        return -1;
    }
    // Shared for deleting, so that the save can rename it while open.
    return descriptor(CreateFileW(name.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

unsigned host_remove_unheld(const std::string &folder,
                            int (*pick)(const char *name, const char *stem),
                            const char *stem)
{
    unsigned removed = 0;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(windows_wide(folder + "/*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
    {
        return 0;
    }
    do
    {
        // Folders, and links, whose targets are never ours to delete.
        if (found.dwFileAttributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        {
            continue;
        }
        std::string name = windows_utf8(found.cFileName);
        if (!pick(name.c_str(), stem))
        {
            continue;
        }
        // Opened for this program alone, which fails while any other has
        // it open, and deleted as it is closed.
        HANDLE h = CreateFileW(windows_wide(folder + "/" + name).c_str(),
                               DELETE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE)
        {
            CloseHandle(h);
            removed++;
        }
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return removed;
}

long host_read(int fd, void *buffer, size_t count)
{
    DWORD done = 0;
    if (!ReadFile(handle_of(fd), buffer, (DWORD)count, &done, nullptr))
    {
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return (long)done;
}

long host_write(int fd, const void *buffer, size_t count)
{
    DWORD done = 0;
    if (!WriteFile(handle_of(fd), buffer, (DWORD)count, &done, nullptr))
    {
        return done > 0 ? (long)done : -1;
    }
    return (long)done;
}

int host_close(int fd)
{
    return _close(fd) == 0 ? 0 : -1;
}

int host_sync(int fd)
{
    return FlushFileBuffers(handle_of(fd)) ? 0 : -1;
}

// Renames from to to, replacing a file of the new name or not. A file
// that another program has open (another copy of the game reading the
// roster, a virus scanner, an indexer) cannot be replaced while it is:
// the rename is tried again for a second before it fails. Write-through
// flushes a rename made by copying (to another volume) before it returns.
static int rename_file(const std::string &from, const std::string &to,
                       int replace)
{
    std::wstring old_name = windows_wide(from), new_name = windows_wide(to);
    if (old_name.empty() || new_name.empty())
    {
        errno = ENOENT;
        return -1;
    }
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (replace)
    {
        flags |= MOVEFILE_REPLACE_EXISTING;
    }
    for (int tries = 0;; tries++)
    {
        if (MoveFileExW(old_name.c_str(), new_name.c_str(), flags))
        {
            return 0;
        }
        DWORD why = GetLastError();
        if (tries == 40 ||
            (why != ERROR_ACCESS_DENIED && why != ERROR_SHARING_VIOLATION))
        {
            set_errno();
            return -1;
        }
        Sleep(25);
    }
}

int host_rename_over(const std::string &from, const std::string &to)
{
    return rename_file(from, to, 1);
}

int host_rename_new(const std::string &from, const std::string &to)
{
    // Without replacing, the rename fails where a file has the name.
    if (rename_file(from, to, 0) == 0)
    {
        return 0;
    }
    return errno == EEXIST ? 1 : -1;
}

int host_delete(const std::string &path)
{
    if (!DeleteFileW(windows_wide(path).c_str()))
    {
        set_errno();
        return -1;
    }
    return 0;
}

unsigned host_program_number()
{
    return (unsigned)GetCurrentProcessId();
}
