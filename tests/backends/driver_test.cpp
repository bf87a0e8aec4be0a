// driver_test.cpp -- the screen reading, and deportment-headless run as a
// program in its script and interactive modes.
#include "common/fixture.h"

#include "platform/dos_files.h"
#include "backends/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen_text.h"
#include "players/player.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using ReadingTest = MACHINE;

TEST_F(ReadingTest, EveryPrintableGlyphReadsBack)
{
    std::string all;
    for (int c = 0x20; c <= 0x7E; c++)
    {
        all += (char)c;
    }
    for (int i = 0; i < (int)all.size(); i++)
    {
        int x = i % 40;
        int y = i / 40;
        // Opaque in one colour, inverse in another.
        scr_glyph((uint8_t)all[i], x, y, 1, 1);
        scr_glyph((uint8_t)all[i], x, y + 5, 1, ATTR_INVERSE | 2);
    }
    std::vector<std::string> s = screen_lines();
    std::string read = s[0] + s[1] + s[2].substr(0, all.size() - 80);
    EXPECT_EQ(read, all);
    read = s[5] + s[6] + s[7].substr(0, all.size() - 80);
    EXPECT_EQ(read, all);
}

TEST_F(ReadingTest, FramesAndMixedCells)
{
    WND w = {.x1 = 1,
             .y1 = 1,
             .x2 = 3,
             .y2 = 1,
             .flags = WND_FRAME,
             .style = ATTR_INVERSE,
             .colour = 3};
    wnd_open(w);
    WND band = {.x1 = 10,
                .y1 = 1,
                .x2 = 12,
                .y2 = 1,
                .flags = WND_BAND,
                .style = ATTR_INVERSE,
                .colour = 3};
    wnd_open(band);
    scr_glyph('A', 20, 0, 1, 1);
    scr_glyph('B', 20, 0, 1, ATTR_OVER | 2); // two colours in one cell
    std::vector<std::string> s = screen_lines();
    EXPECT_EQ(s[0].substr(0, 5), "+---+");
    EXPECT_EQ(s[1].substr(0, 5), "|   |");
    EXPECT_EQ(s[2].substr(0, 5), "+---+");
    EXPECT_EQ(s[0].substr(9, 5), "#####");
    EXPECT_EQ(s[0][20], '#');
    wnd_close(band);
    wnd_close(w);
}

struct CELL_CASE
{
    const char *name;
    int code;       // glyph drawn at (0, 0), -1 for none
    int attr;       // its attribute
    int xor_colour; // then scr_xor_cells with this fallback, -1 for none
    char ch;        // read as
    uint8_t colour;
    uint8_t inverse;
};

static const CELL_CASE CELL_CASES[] = {
    {"empty cell", -1, 0, -1, ' ', 0, 0},
    {"letter opaque", 'A', 2, -1, 'A', 2, 0},
    {"letter inverse", 'A', ATTR_INVERSE | 3, -1, 'A', 3, 1},
    {"space inverse is a solid cell", ' ', ATTR_INVERSE | 1, -1, ' ', 1, 1},
    {"frame glyph inverse", 0x83, ATTR_INVERSE | 3, -1, '+', 3, 1},
    {"highlight on a plain letter", 'Q', 3, 3, 'Q', 3, 1},
    {"highlight on an inverse letter", 'Q', ATTR_INVERSE | 3, 3, 'Q', 3, 0},
    {"highlight on an empty cell", -1, 0, 2, ' ', 2, 1},
};

TEST_F(ReadingTest, CellsReadWithTheirColourAndInverse)
{
    for (const CELL_CASE &c : CELL_CASES)
    {
        SCOPED_TRACE(c.name);
        scr_glyph(' ', 0, 0, 1, 0);
        if (c.code >= 0)
        {
            scr_glyph(c.code, 0, 0, 1, c.attr);
        }
        if (c.xor_colour >= 0)
        {
            scr_xor_cells(0, 0, 1, c.xor_colour);
        }
        SCREEN_CELL cells[25][40];
        screen_text_cells(font8x8, cells);
        EXPECT_EQ(cells[0][0].ch, c.ch);
        EXPECT_EQ(cells[0][0].colour, c.colour);
        EXPECT_EQ(cells[0][0].inverse, c.inverse);
    }
}

TEST_F(ReadingTest, MixedAndUnknownCellsHaveNoColour)
{
    scr_glyph('A', 0, 0, 1, 1);
    scr_glyph('B', 0, 0, 1, ATTR_OVER | 2);
    // One colour, but a shape no glyph has: the top line only.
    plat_frame()[plat_row_start(8)] = 0xFF;
    SCREEN_CELL cells[25][40];
    screen_text_cells(font8x8, cells);
    for (const SCREEN_CELL &c : {cells[0][0], cells[1][0]})
    {
        EXPECT_EQ(c.ch, '#');
        EXPECT_EQ(c.colour, 0);
        EXPECT_EQ(c.inverse, 0);
    }
    char marks[25][41];
    screen_text_inverse(font8x8, marks);
    EXPECT_EQ(std::string(marks[0]), std::string(40, ' '));
}

// Runs the driver in a fresh directory; returns its exit code.
struct DRIVER_RUN
{
    std::string dir;
    std::string out;
    int status;
};

static std::string driver()
{
    return DEPORTMENT_HEADLESS;
}

static DRIVER_RUN run_driver(const std::string &args, const std::string &input)
{
    DRIVER_RUN r;
    char tmpl[] = "/tmp/deportment-driver-XXXXXX";
    r.dir = mkdtemp(tmpl);
    std::filesystem::create_directory(r.dir + "/run");
    std::ofstream(r.dir + "/input") << input;
    // The run's own folder unless the test names one.
    std::string dir = args.find("--dir") == std::string::npos ? " --dir ." : "";
    std::string cmd = "cd " + r.dir + "/run && " + driver() + dir + " " + args +
                      " < ../input > ../out 2>../err";
    int status = system(cmd.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(r.dir + "/out");
    std::stringstream ss;
    ss << f.rdbuf();
    r.out = ss.str();
    return r;
}

static std::vector<std::string> file_lines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

static const std::string PRESS_ANY_KEY =
    "Press ANY key to return to DOS          ";

TEST(Driver, InteractiveRunEndsAfterLeavingTheRoster)
{
    // Esc leaves the roster; the next key ends the run.
    DRIVER_RUN r = run_driver("--interactive", "ESC\nRET\n");
    EXPECT_EQ(r.status, 0);
    std::istringstream out(r.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
    {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[0], "SCREEN");
    EXPECT_EQ(lines[2].substr(9, 20), "|     PLAYERS      |");
    EXPECT_EQ(lines[26], "END");
    EXPECT_EQ(lines[27], "SCREEN");
    EXPECT_EQ(lines[27 + 24], PRESS_ANY_KEY); // row 23
    EXPECT_EQ(lines[53], "END");
    EXPECT_EQ(lines[54], "EXIT 0");
    EXPECT_TRUE(std::filesystem::is_empty(r.dir + "/run"));
    std::filesystem::remove_all(r.dir);
}

TEST(Driver, InverseMarksFollowEachScreen)
{
    // The roster's box is drawn inverse and its chosen slot, the first,
    // plain: the marks show the highlight the text alone hides.
    DRIVER_RUN r = run_driver("--interactive --inverse", "ESC\nRET\n");
    EXPECT_EQ(r.status, 0);
    std::istringstream out(r.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
    {
        lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 53u);
    EXPECT_EQ(lines[0], "SCREEN");
    EXPECT_EQ(lines[26], "INVERSE");
    EXPECT_EQ(lines[52], "END");
    const std::string &slot = lines[27 + 3];
    ASSERT_EQ(slot.size(), 40u);
    EXPECT_EQ(slot.substr(9, 20), "*                  *");
    EXPECT_EQ(lines[27 + 4].substr(9, 20), std::string(20, '*'));
    std::filesystem::remove_all(r.dir);
}

TEST(Driver, LongRunFolderIsTakenWhole)
{
    // A folder whose path is longer than any fixed buffer: the roster
    // finds the player who lives there.
    char tmpl[] = "/tmp/deportment-long-XXXXXX";
    std::string top = mkdtemp(tmpl);
    std::string dir = top;
    while (dir.size() < 1500)
    {
        dir += "/" + std::string(200, 'd');
    }
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> record(641, 0);
    memcpy(record.data(), "Longway ", 8);
    write_file(dir + "/plr2.toe", record);
    DRIVER_RUN r = run_driver("--interactive --dir " + dir, "ESC\nRET\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("|  Longway         |"), std::string::npos)
        << r.out.substr(0, 400);
    std::filesystem::remove_all(r.dir);
    std::filesystem::remove_all(top);
}

TEST(Driver, WithoutARunFolderDataAndPlayersLiveApart)
{
    // Run from an empty folder with no --dir: the data comes from the
    // game folder beside the program, the player file goes to the
    // player's own folder, and the folder run from stays empty.
    char tmpl[] = "/tmp/deportment-nodir-XXXXXX";
    std::string top = mkdtemp(tmpl);
    std::filesystem::create_directory(top + "/run");
    std::ofstream(top + "/keys")
        << "RET \"Ann\" RET RET RET RET RET SNAP page RET\n";
    std::string cmd = "cd " + top + "/run && XDG_DATA_HOME=" + top + "/xdg " +
                      driver() +
                      " --keys ../keys --snap-dir .. "
                      "> /dev/null 2>&1";
    system(cmd.c_str());
    std::vector<std::string> page = file_lines(top + "/page.txt");
    ASSERT_EQ(page.size(), 25u);
    // The appointment of month 0 is a text of the game folder's file.
    EXPECT_EQ(page[4].substr(9, 13), "|   March 24 ");
    EXPECT_NE(page[6].substr(10, 20), std::string(20, ' '));
    EXPECT_TRUE(std::filesystem::exists(top + "/xdg/deportment/plr1.toe"));
    EXPECT_TRUE(std::filesystem::is_empty(top + "/run"));
    std::filesystem::remove_all(top);
}

TEST(Driver, SaysAtTheStartWhatDataItsFolderLacks)
{
    // The game folder copied into the run's folder, but for the files a
    // case takes out; the run itself goes on as it would.
    struct
    {
        const char *name;
        int copied;
        std::vector<std::string> removed;
        std::string says; // the first line on standard error, "": none
    } cases[] = {
        {"an empty folder",
         0,
         {},
         "no game data in DIR (et.das, et0.qas, et1.qas, et2.qas and 85 "
         "more missing)"},
        {"two files short",
         1,
         {"title.sqz", "et5.qas"},
         "game data missing in DIR: et5.qas, title.sqz"},
        {"the whole game folder", 1, {}, ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        char tmpl[] = "/tmp/deportment-data-XXXXXX";
        std::string data = mkdtemp(tmpl);
        if (c.copied)
        {
            std::filesystem::copy(DEPORTMENT_GAME_DIR, data);
        }
        for (const std::string &name : c.removed)
        {
            ASSERT_TRUE(std::filesystem::remove(data + "/" + name)) << name;
        }
        DRIVER_RUN r = run_driver("--interactive --dir " + data, "ESC\nRET\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("SCREEN\n", 0), 0u);
        std::vector<std::string> err = file_lines(r.dir + "/err");
        if (c.says.empty())
        {
            EXPECT_TRUE(err.empty()) << err[0];
        }
        else
        {
            std::string says = c.says;
            says.replace(says.find("DIR"), 3, data);
            ASSERT_EQ(err.size(), 2u);
            EXPECT_EQ(err[0], "deportment-headless: " + says);
            // How to give the run its data.
            EXPECT_NE(err[1].find("leave out --dir"), std::string::npos)
                << err[1];
        }
        std::filesystem::remove_all(r.dir);
        std::filesystem::remove_all(data);
    }
}

TEST(Driver, NamesBeyondAsciiAreTypedAsTheirNearestLetters)
{
    // A string is read as UTF-8; a letter that becomes two types two
    // keys, and the roster's 15 places hold whatever came.
    struct
    {
        const char *typed;
        const char *saved;
    } cases[] = {
        {"Zo\u00eb \u00c6r\u00f8", "Zoe AEro "},
        {"\u00df\u0153\u0141\u2026", "ssoeL... "},
        {"\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6",
         "AEAEAEAEAEAEAEA "},
        {"\u65e5Ann", "Ann "}, // no ASCII form: dropped
        {"Zo\xeb", "Zoe "},    // a Latin-1 byte alone
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.saved);
        DRIVER_RUN r = run_driver("", std::string("RET \"") + c.typed +
                                          "\" RET RET RET RET RET");
        std::vector<uint8_t> file = read_file(r.dir + "/run/plr1.toe");
        ASSERT_EQ(file.size(), 641u);
        EXPECT_EQ(std::string((const char *)file.data()), c.saved);
        std::filesystem::remove_all(r.dir);
    }
}

TEST_F(ReadingTest, PlayerFilesAreNeverReadFromTheDataFolder)
{
    // The data folder serves the game's files the run's folder lacks,
    // but never a player file that found its way there.
    std::string data = dir + "/data";
    std::filesystem::create_directory(data);
    write_file(data + "/et.das", {'|', '~'});
    write_file(data + "/plr1.toe", std::vector<uint8_t>(641, 'x'));
    dos_read_dir(data.c_str(), is_player_file);
    int handle = plat_file_open("et.das");
    EXPECT_GE(handle, 0);
    plat_file_close(handle);
    EXPECT_EQ(plat_file_open("plr1.toe"), -1);
    dos_read_dir("", nullptr);
}

static std::vector<std::string> opens_heard;

static void hear_open(const char *name)
{
    opens_heard.push_back(name);
}

TEST_F(ReadingTest, TheOpenWatchHearsEachFileOpened)
{
    // Opened from the run's folder or the data folder, the name the
    // program gave; a name no file has, or a player file skipped in the
    // data folder, is not heard.
    std::string data = dir + "/data";
    std::filesystem::create_directory(data);
    write_file(dir + "/plr1.toe", {1});
    write_file(data + "/title.sqz", {1});
    write_file(data + "/plr2.toe", {1});
    dos_read_dir(data.c_str(), is_player_file);
    opens_heard.clear();
    dos_watch_opens(hear_open);
    for (const char *name : {"plr1.toe", "title.sqz", "plr2.toe", "x.sqz"})
    {
        int handle = plat_file_open(name);
        if (handle >= 0)
        {
            plat_file_close(handle);
        }
    }
    dos_watch_opens(nullptr);
    dos_read_dir("", nullptr);
    EXPECT_EQ(opens_heard, (std::vector<std::string>{"plr1.toe", "title.sqz"}));
}

TEST(Driver, InteractiveEndOfInputExitsThree)
{
    DRIVER_RUN r = run_driver("--interactive", "");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out.rfind("SCREEN\n", 0), 0u);
    std::filesystem::remove_all(r.dir);
}

TEST(Driver, InteractiveSnapWritesAtOnce)
{
    DRIVER_RUN r =
        run_driver("--interactive --snap-dir ..", "ESC\nSNAP shot\n\"x\"\n");
    EXPECT_EQ(r.status, 0);
    // Two SCREEN blocks: the snap asks for no new one.
    size_t second = r.out.find("SCREEN", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(r.out.find("SCREEN", second + 1), std::string::npos);
    EXPECT_EQ(file_lines(r.dir + "/shot.txt")[23], PRESS_ANY_KEY);
    std::filesystem::remove_all(r.dir);
}

TEST(Driver, ScriptSnapWritesPngAndReading)
{
    DRIVER_RUN r = run_driver("--snap-dir ..", "# a comment\nESC SNAP first\n"
                                               "KEY:0x1C0D\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> txt = file_lines(r.dir + "/first.txt");
    ASSERT_EQ(txt.size(), 25u);
    EXPECT_EQ(txt[23], PRESS_ANY_KEY);
    std::vector<uint8_t> png = read_file(r.dir + "/first.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // IHDR: width 320, height 200.
    EXPECT_EQ(png[18] << 8 | png[19], 320);
    EXPECT_EQ(png[22] << 8 | png[23], 200);
    // The program ended by itself; the run folder got nothing.
    EXPECT_TRUE(std::filesystem::exists(r.dir + "/final.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(r.dir + "/run"));
    std::filesystem::remove_all(r.dir);
}

TEST(Driver, ScriptThatEndsEarlyExitsThreeWithFinalScreen)
{
    DRIVER_RUN r = run_driver("--snap-dir .. --ticks 5000", "ESC");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(file_lines(r.dir + "/final.txt")[23], PRESS_ANY_KEY);
    std::filesystem::remove_all(r.dir);
}

TEST(Driver, SameKeysGiveTheSameFiles)
{
    DRIVER_RUN a = run_driver("--snap-dir ..", "ESC SNAP s RET");
    DRIVER_RUN b = run_driver("--snap-dir ..", "ESC SNAP s RET");
    EXPECT_EQ(read_file(a.dir + "/s.png"), read_file(b.dir + "/s.png"));
    EXPECT_EQ(read_file(a.dir + "/s.txt"), read_file(b.dir + "/s.txt"));
    std::filesystem::remove_all(a.dir);
    std::filesystem::remove_all(b.dir);
}

// The reading's lines for a key script, in a run folder holding the game
// folder's data.
static std::vector<std::string> read_run(const std::string &keys)
{
    char tmpl[] = "/tmp/deportment-read-XXXXXX";
    std::string data = mkdtemp(tmpl);
    std::filesystem::copy(DEPORTMENT_GAME_DIR, data);
    DRIVER_RUN r = run_driver("--dir " + data + " --read ../read.txt", keys);
    EXPECT_EQ(r.status, 3) << keys;
    std::vector<std::string> lines = file_lines(r.dir + "/read.txt");
    std::filesystem::remove_all(r.dir);
    std::filesystem::remove_all(data);
    return lines;
}

static int line_index(const std::vector<std::string> &lines,
                      const std::string &line)
{
    for (size_t i = 0; i < lines.size(); i++)
    {
        if (lines[i] == line)
        {
            return (int)i;
        }
    }
    return -1;
}

// A new player's Practice quiz at home, in its second category, the
// first answer taken as it comes; wait: before the name is taken.
static std::string quiz_keys(const std::string &wait)
{
    return "RET \"Ann\" " + wait +
           " RET DOWN RET RET DOWN RET RET DOWN RET RET";
}

TEST(Driver, ReadTellsWhatEachPollShows)
{
    std::vector<std::string> lines = read_run(quiz_keys(""));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "the title");
    EXPECT_EQ(lines[1], "PLAYERS");
    // The figure's face after the answer shows only while the game waits
    // on the clock before the next question.
    int face = -1;
    for (size_t i = 0; i < lines.size(); i++)
    {
        if (lines[i].rfind("the ", 0) == 0 &&
            (lines[i].find(" smiles") != std::string::npos ||
             lines[i].find(" frowns") != std::string::npos))
        {
            face = (int)i;
        }
    }
    ASSERT_GE(face, 0);
    EXPECT_GT(face, line_index(lines, "Introductions"));
}

TEST(Driver, WaitMovesTheClockBeforeTheNextKey)
{
    // The quiz is shuffled by the clock as the name is taken: no wait and
    // a wait of none shuffle it alike, and waits of a few ticks shuffle
    // it in several ways.
    std::vector<std::string> plain = read_run(quiz_keys(""));
    EXPECT_EQ(read_run(quiz_keys("WAIT 0")), plain);
    std::vector<std::vector<std::string>> seen = {plain};
    for (int ticks = 2; ticks < 10; ticks++)
    {
        std::vector<std::string> lines =
            read_run(quiz_keys("WAIT " + std::to_string(ticks)));
        EXPECT_GT(line_index(lines, "Introductions"), 0);
        if (std::find(seen.begin(), seen.end(), lines) == seen.end())
        {
            seen.push_back(lines);
        }
    }
    EXPECT_GE(seen.size(), 3u);
}

TEST(Driver, BadArgumentsAreRefused)
{
    DRIVER_RUN r = run_driver("--frobnicate", "");
    EXPECT_EQ(r.status, 2);
    std::filesystem::remove_all(r.dir);
}
