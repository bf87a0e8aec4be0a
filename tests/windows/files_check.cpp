// files_check.cpp -- the DOS file services on Windows's own files, run
// under Wine by wine_play.sh in a folder named beyond ASCII: bytes come
// back as written, a missing folder on the way lets the second folder be
// read, devices are refused, a temp file held open survives the removal
// of leftovers, a player file open in another program is still replaced
// by a save, and a new player's rename never replaces a file.
//
//   files_check FOLDER    (an empty folder; prints a line a check)

#include "platform/dos_files.h"
#include "platform/platform.h"
#include "platform/windows_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <windows.h>

static int failures;

static void check(int ok, const char *what)
{
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    failures += !ok;
}

// Writes text to name; 1 when all of it was written.
static int put(const char *name, const char *text, uint16_t n)
{
    int h = plat_file_create(name);
    int ok = h >= 0 && plat_file_write(h, text, n) == n;
    return plat_file_close(h) == 0 && ok;
}

// What name holds, up to 64 bytes; "?" when it cannot be read.
static std::string got(const char *name)
{
    int h = plat_file_open(name);
    if (h < 0)
    {
        return "?";
    }
    char buffer[64];
    int n = plat_file_read(h, buffer, sizeof buffer);
    plat_file_close(h);
    return n < 0 ? "?" : std::string(buffer, (size_t)n);
}

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: files_check FOLDER\n");
        return 2;
    }
    std::string top = argv[1];
    std::string run = top + "/run", data = top + "/data";
    CreateDirectoryW(windows_wide(run).c_str(), nullptr);
    CreateDirectoryW(windows_wide(data).c_str(), nullptr);

    // Bytes, never text: CR LF and Ctrl-Z come back as they went.
    dos_file_dir(run.c_str());
    const char bytes[] = "a\r\nb\x1a\nc\r";
    check(put("bytes.dat", bytes, 8) &&
              got("bytes.dat") == std::string(bytes, 8),
          "CR LF and Ctrl-Z read back as written");

    // The run folder missing: the name is read from the second folder.
    dos_file_dir(data.c_str());
    put("a.dat", "data", 4);
    dos_file_dir((top + "/none").c_str());
    dos_read_dir(data.c_str(), nullptr);
    check(got("a.dat") == "data", "a missing run folder reads the second");
    dos_files_reset();

    dos_file_dir(run.c_str());
    check(plat_file_open("NUL") == FILE_NOT_OPENED, "a device is refused");

    // A save's temp file, held, survives another save's removal of
    // leftovers; one left behind does not.
    char held[16], other[16];
    int h = plat_file_create_unique("plr1.", held);
    put("plr1.999", "left", 4);
    int h2 = plat_file_create_unique("plr1.", other);
    check(h >= 0 && h2 >= 0, "temp files are made");
    check(got(held) != "?", "a temp file held open stays");
    check(got("plr1.999") == "?", "a temp file left behind is removed");
    plat_file_close(h2);
    plat_file_delete(other);

    // The save: written, committed and renamed over the player file while
    // still open, though another program is reading the player file.
    put("plr1.toe", "old", 3);
    HANDLE reader =
        CreateFileW(windows_wide(run + "/plr1.toe").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    check(reader != INVALID_HANDLE_VALUE, "another program reads the file");
    std::thread done_reading([reader] {
        Sleep(300);
        CloseHandle(reader);
    });
    int saved = plat_file_write(h, "new", 3) == 3 && plat_file_commit(h) == 1 &&
                plat_file_rename(held, "plr1.toe") == 0;
    saved = plat_file_close(h) == 0 && saved;
    done_reading.join();
    check(saved && got("plr1.toe") == "new",
          "a save replaces a player file another program has open");

    // A new player's file is put only where there is none.
    put("plr9.new", "mine", 4);
    check(plat_file_rename_new("plr9.new", "plr1.toe") == FILE_EXISTS &&
              got("plr1.toe") == "new" && got("plr9.new") == "mine",
          "a new player's rename leaves an existing file");
    check(plat_file_rename_new("plr9.new", "plr2.toe") == 0 &&
              got("plr2.toe") == "mine" && got("plr9.new") == "?",
          "a new player's rename takes a free name");
    check(plat_file_delete("plr2.toe") == 0 && plat_file_delete("plr2.toe") < 0,
          "a file is deleted once");
    return failures ? 1 : 0;
}
