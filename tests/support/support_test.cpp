// support_test.cpp -- whole-file loads and the row-23 error report.
#include "common/fixture.h"

#include "screen/error.h"
#include "screen/scr.h"
#include "support/load_file.h"

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

using SupportTest = MACHINE;

struct LOAD_CASE
{
    const char *name;
    int size;   // bytes in the file; -1 no file, -2 a pipe, -3 a folder
    // An empty file gives -1 just like a missing one, so a result of 0 does not occur here.
    int result; // with capacity 8
};

static const LOAD_CASE LOAD_CASES[] = {
    {"shorter than the capacity", 5, 5},
    {"exactly the capacity", 8, 8},
    {"longer is cut", 20, 8},
    {"empty file", 0, -1},
    {"missing file", -1, -1},
    // Neither waits for a writer nor reads a folder: refused at once.
    {"a pipe in its place", -2, -1},
    {"a folder in its place", -3, -1},
};

TEST_F(SupportTest, LoadFileReadsUpToTheCapacity)
{
    for (const LOAD_CASE &c : LOAD_CASES)
    {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/data.bin";
        // The cases share one name, so the file, pipe or folder left by the case before has to go
        // first. Removing a name that does not exist is no error.
        std::filesystem::remove(path);
        std::vector<uint8_t> bytes;
        // A negative size skips this loop and picks one of the special cases below.
        for (int i = 0; i < c.size; i++)
        {
            bytes.push_back((uint8_t)('a' + i));
        }
        if (c.size >= 0)
        {
            write_file(path, bytes);
        }
        else if (c.size == -2)
        {
            // Must stop the test on failure: with no pipe there, load_file would still give the
            // expected -1, as for a missing file.
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        }
        else if (c.size == -3)
        {
            std::filesystem::create_directory(path);
        }
        // Four bytes more than the capacity passed below. They must keep their '#' even when a
        // 20-byte file is cut to 8, and after a failed load all twelve must.
        uint8_t buffer[12];
        memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(load_file("data.bin", buffer, 8), c.result);
        int read = c.result > 0 ? c.result : 0;
        for (int i = 0; i < 12; i++)
        {
            EXPECT_EQ(buffer[i], i < read ? 'a' + i : '#') << i;
        }
    }
}

struct ERROR_CASE
{
    const char *name;
    int code;
    const char *label;
    const char *shown;
};

// In the last case 256 + 6 = 262 has the low byte 6, so it finds the same message as code 6.
static const ERROR_CASE ERROR_CASES[] = {
    {"out of memory", 20, "backload", "Out of memory backload"},
    {"disk full", 9, "x", "Disk Full! x"},
    {"a code not in the table", 7, "wnd_open", "???? wnd_open"},
    {"compared as a byte", 256 + 6, "f", "No such file f"},
};

TEST_F(SupportTest, ShowErrorWaitsForAKeyOnRow23)
{
    for (const ERROR_CASE &c : ERROR_CASES)
    {
        SCOPED_TRACE(c.name);
        // Emptied for each case so that the size check counts the key waits of this call alone.
        asked_screens.clear();
        scr_puts("underneath", 0, 23, 3);
        keys({' '});
        show_error(c.code, c.label);
        ASSERT_EQ(asked_screens.size(), 1u);
        std::string want = c.shown;
        EXPECT_EQ(asked_screens[0][23].substr(0, want.size()), want);
        // The row ends up blank; the text that was under the message does not come back.
        EXPECT_EQ(screen_row(23), std::string(40, ' '));
    }
}

TEST_F(SupportTest, ShowErrorDrawsInColourTwo)
{
    keys({' '});
    show_error(20, "backload");
    ASSERT_EQ(asked_frames.size(), 1u);
    const std::vector<uint8_t> &f = asked_frames[0];
    int lit = 0;
    for (int y = 8 * 23; y < 8 * 24; y++)
    {
        for (int x = 0; x < 80; x++)
        {
            uint8_t b = f[row_offsets[y] + x];
            // Every pixel is 0 or 2: bit pairs 00 or 10.
            EXPECT_EQ(b & 0x55, 0);
            lit += b != 0;
        }
    }
    // Without this, a row left blank would pass the check on every byte.
    EXPECT_GT(lit, 0);
}
