// main.cpp -- deportment-headless: the real program on the headless
// backend, its keys from a script or from a driving program.
//
//   deportment-headless [--dir DIR] [--ticks N] [--keys FILE]
//                       [--interactive] [--snap-dir DIR] [--inverse]
//                       [--read FILE] [--learn]
//
// Tokens: RET ESC UP DOWN LEFT RIGHT DEL BS SPACE, KEY:0xNNNN (a raw BIOS
// key word), "text" (types each character, \" and \\ inside; UTF-8, a
// letter beyond ASCII typed as its nearest ASCII letters), SNAP NAME
// (NAME.png and NAME.txt when the program next waits for a key), WAIT N
// (the clock moves on N ticks before the next key, as while a player
// waits), and # to the end of a line for a comment. A key enters the BIOS
// buffer only when the program asks for one and finds it empty, so a flush of
// the buffer never eats a scripted key. With --inverse each screen printed or
// snapped is followed by INVERSE and 25 lines marking the cells that read
// inverse with '*', so that a highlight shows. With --read the screen is read
// at every poll as deportment-term --read reads it, and its lines written to
// FILE: the same keys always tell the same lines. --learn switches the
// game's learning aids on.
//
// This file joins the backend to the game: it starts the game's program
// and reads the screen with the game's glyphs.

#include "game/program.h"
#include "media/pictures.h"
#include "players/player.h"
#include "questions/items.h"
#include "questions/learn.h"
#include "platform/dos_files.h"
#include "backends/folders.h"
#include "backends/frame_png.h"
#include "backends/headless/headless.h"
#include "backends/host_system.h"
#include "backends/key_press.h"
#include "backends/reading/reading.h"
#include "platform/key_words.h"
#include "platform/screen_text.h"
#include "screen/scr.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static int interactive;
static int mark_inverse;
static std::string snap_dir = ".";
static std::string script;
static size_t script_at;
static std::vector<uint16_t> pending; // keys of a string still to be typed
static size_t pending_at;
static FILE *read_out; // where the reading's lines go, with --read

static void write_snap(const std::string &name)
{
    std::string base = snap_dir + "/" + name;
    if (frame_png_write((base + ".png").c_str()) < 0)
    {
        fprintf(stderr, "deportment-headless: cannot write %s.png\n",
                base.c_str());
    }
    char lines[25][41];
    screen_text_read(font8x8, lines);
    // Lines end in LF on every host, so that a run's files are the same
    // bytes wherever it ran.
    FILE *f = fopen((base + ".txt").c_str(), "wb");
    if (!f)
    {
        fprintf(stderr, "deportment-headless: cannot write %s.txt\n",
                base.c_str());
        return;
    }
    for (auto &line : lines)
    {
        fprintf(f, "%s\n", line);
    }
    if (mark_inverse)
    {
        screen_text_inverse(font8x8, lines);
        fprintf(f, "INVERSE\n");
        for (auto &line : lines)
        {
            fprintf(f, "%s\n", line);
        }
    }
    fclose(f);
}

// Takes the next token from text at pos: a word, or a quoted string with
// its quotes. Returns 0 at the end, -1 for an unterminated string.
static int next_token(const std::string &text, size_t &pos, std::string &token)
{
    for (;;)
    {
        while (pos < text.size() && isspace((unsigned char)text[pos]))
        {
            pos++;
        }
        if (pos < text.size() && text[pos] == '#')
        {
            while (pos < text.size() && text[pos] != '\n')
            {
                pos++;
            }
            continue;
        }
        break;
    }
    if (pos >= text.size())
    {
        return 0;
    }
    token.clear();
    if (text[pos] == '"')
    {
        token += '"';
        for (pos++; pos < text.size() && text[pos] != '"'; pos++)
        {
            if (text[pos] == '\\' && pos + 1 < text.size())
            {
                pos++;
            }
            token += text[pos];
        }
        if (pos >= text.size())
        {
            return -1;
        }
        pos++;
        return 1;
    }
    while (pos < text.size() && !isspace((unsigned char)text[pos]))
    {
        token += text[pos++];
    }
    return 1;
}

// The key word of a key token, or -1.
static int key_word(const std::string &token)
{
    static const struct
    {
        const char *name;
        uint16_t word;
    } KEYS[] = {
        {"RET", WORD_RETURN}, {"ESC", WORD_ESC},   {"UP", WORD_UP},
        {"DOWN", WORD_DOWN},  {"LEFT", WORD_LEFT}, {"RIGHT", WORD_RIGHT},
        {"DEL", WORD_DEL},    {"BS", WORD_BS},     {"SPACE", WORD_SPACE},
    };
    for (const auto &k : KEYS)
    {
        if (token == k.name)
        {
            return k.word;
        }
    }
    if (token.rfind("KEY:0x", 0) == 0 && token.size() > 6 && token.size() <= 10)
    {
        char *end;
        long v = strtol(token.c_str() + 6, &end, 16);
        if (*end == '\0' && v >= 0 && v <= 0xFFFF)
        {
            return (int)v;
        }
    }
    return -1;
}

static void print_screen()
{
    char lines[25][41];
    screen_text_read(font8x8, lines);
    printf("SCREEN\n");
    for (auto &line : lines)
    {
        printf("%s\n", line);
    }
    if (mark_inverse)
    {
        screen_text_inverse(font8x8, lines);
        printf("INVERSE\n");
        for (auto &line : lines)
        {
            printf("%s\n", line);
        }
    }
    printf("END\n");
    fflush(stdout);
}

// The next token for the program: from the script, or in interactive
// mode from one line of standard input after showing the screen. Returns
// 0 when there is none left.
static int read_token(std::string &token, std::string &arg, int &shown)
{
    for (;;)
    {
        int got;
        std::string line;
        size_t at = 0;
        if (interactive)
        {
            if (!shown)
            {
                print_screen();
                shown = 1;
            }
            char buf[4096];
            if (!fgets(buf, sizeof buf, stdin))
            {
                return 0;
            }
            line = buf;
            got = next_token(line, at, token);
        }
        else
        {
            got = next_token(script, script_at, token);
        }
        if (got == 0 && !interactive)
        {
            return 0;
        }
        if (got <= 0)
        {
            if (got < 0)
            {
                fprintf(stderr, "deportment-headless: unterminated "
                                "string\n");
                if (!interactive)
                {
                    return 0;
                }
            }
            continue;
        }
        if (token == "WAIT")
        {
            int counted = interactive ? next_token(line, at, arg)
                                      : next_token(script, script_at, arg);
            char *end = nullptr;
            unsigned long n = counted == 1 ? strtoul(arg.c_str(), &end, 10) : 0;
            if (counted == 1 && *end == '\0' && !arg.empty())
            {
                // The program's next read of the clock finds it moved on.
                if (n > 0)
                {
                    headless_set_ticks(headless_ticks() + (uint32_t)n);
                }
            }
            else
            {
                fprintf(stderr, "deportment-headless: WAIT needs a count "
                                "of ticks\n");
            }
            continue;
        }
        if (token == "SNAP")
        {
            int named = interactive ? next_token(line, at, arg)
                                    : next_token(script, script_at, arg);
            if (named == 1)
            {
                write_snap(arg);
            }
            else
            {
                fprintf(stderr, "deportment-headless: SNAP needs a "
                                "name\n");
            }
            continue;
        }
        return 1;
    }
}

// The keys a string types, read as UTF-8: an ASCII character as its key
// on a US keyboard, one beyond ASCII as its nearest ASCII letters.
static void type_string(const std::string &text)
{
    pending.clear();
    pending_at = 0;
    for (const char *p = text.c_str(); *p;)
    {
        uint32_t c = utf8_next(p);
        if (c < 0x80)
        {
            pending.push_back(key_word_of_char((unsigned char)c));
            continue;
        }
        uint16_t words[KEY_ASCII_MOST];
        int n = key_char_words(c, 0, words);
        pending.insert(pending.end(), words, words + n);
    }
}

static int scripted_key()
{
    if (pending_at < pending.size())
    {
        return pending[pending_at++];
    }
    int shown = 0;
    std::string token, arg;
    for (;;)
    {
        if (!read_token(token, arg, shown))
        {
            // The program waits for a key that will never come.
            if (!interactive)
            {
                write_snap("final");
            }
            fflush(stdout);
            exit(3);
        }
        if (token[0] == '"')
        {
            type_string(token.substr(1));
            if (pending.empty())
            {
                continue;
            }
            return pending[pending_at++];
        }
        int word = key_word(token);
        if (word >= 0)
        {
            return word;
        }
        fprintf(stderr, "deportment-headless: unknown token %s\n",
                token.c_str());
    }
}

static void program_ended(int code)
{
    if (interactive)
    {
        printf("EXIT %d\n", code);
        fflush(stdout);
    }
    else
    {
        write_snap("final");
    }
}

static void write_read_line(const char *line)
{
    fprintf(read_out, "%s\n", line);
    fflush(read_out);
}

static void read_screen()
{
    reading_show();
}

static int usage()
{
    fprintf(stderr, "usage: deportment-headless [--dir DIR] [--ticks N] "
                    "[--keys FILE] [--interactive] [--snap-dir DIR] "
                    "[--inverse] [--read FILE] [--learn]\n");
    return 2;
}

static int read_all(FILE *f, std::string &out)
{
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
    {
        out.append(buf, n);
    }
    return ferror(f) ? -1 : 1;
}

// The game's data files, as the program names them.
static std::vector<std::string> data_file_names()
{
    std::vector<std::string> names = {"et.das"};
    for (int f = 0; f < QUESTION_FILES; f++)
    {
        names.push_back("et" + std::to_string(f) + ".qas");
    }
    names.push_back("et0.qax"); // at home
    names.push_back("et1.qax"); // abroad
    for (int c = 0; c < CAREERS; c++)
    {
        std::string n = std::to_string(c);
        names.push_back("id" + n + ".qas");
        names.push_back("id" + n + ".qax");
        names.push_back("car" + n + ".ap");
    }
    for (int i = 0; i < PICTURE_FILES; i++)
    {
        names.push_back(picture_file(i).file);
    }
    return names;
}

// Says on standard error which of the game's data files neither folder
// holds (the run's folder, then the data folder, "" for none), so that a
// run without its data says why at its start; the game then runs as it
// would, with its own reports.
static void report_missing_data(const std::string &run, const std::string &data,
                                int dir_given)
{
    std::vector<std::string> names = data_file_names();
    std::vector<std::string> missing;
    for (const std::string &name : names)
    {
        if (!host_is_file((run.empty() ? "." : run) + "/" + name) &&
            (data.empty() || !host_is_file(data + "/" + name)))
        {
            missing.push_back(name);
        }
    }
    if (missing.empty())
    {
        return;
    }
    std::string where = run.empty() ? "." : run;
    if (!data.empty())
    {
        where += " or " + data;
    }
    // The first few by name, the rest as a count.
    const size_t shown = 4;
    std::string list;
    for (size_t i = 0; i < missing.size() && i < shown; i++)
    {
        list += (i ? ", " : "") + missing[i];
    }
    if (missing.size() > shown)
    {
        list += " and " + std::to_string(missing.size() - shown) + " more";
    }
    if (missing.size() == names.size())
    {
        fprintf(stderr,
                "deportment-headless: no game data in %s (%s "
                "missing)\n",
                where.c_str(), list.c_str());
    }
    else
    {
        fprintf(stderr, "deportment-headless: game data missing in %s: %s\n",
                where.c_str(), list.c_str());
    }
    if (dir_given)
    {
        fprintf(stderr,
                "deportment-headless: with --dir the data files come "
                "from that folder alone; copy the game folder's "
                "files (%s) into it, or leave out --dir\n",
                data_folder().c_str());
    }
}

int main(int argc, char **argv)
{
    const char *dir = nullptr;
    const char *keys = nullptr;
    const char *read_file = nullptr;
    unsigned long ticks = 0;
    for (int i = 1; i < argc; i++)
    {
        std::string a = argv[i];
        int has_value = i + 1 < argc;
        if (a == "--interactive")
        {
            interactive = 1;
        }
        else if (a == "--inverse")
        {
            mark_inverse = 1;
        }
        else if (a == "--learn")
        {
            learning_aids = 1;
        }
        else if (a == "--dir" && has_value)
        {
            dir = argv[++i];
        }
        else if (a == "--keys" && has_value)
        {
            keys = argv[++i];
        }
        else if (a == "--read" && has_value)
        {
            read_file = argv[++i];
        }
        else if (a == "--snap-dir" && has_value)
        {
            snap_dir = argv[++i];
        }
        else if (a == "--ticks" && has_value)
        {
            char *end;
            ticks = strtoul(argv[++i], &end, 0);
            if (*end != '\0')
            {
                return usage();
            }
        }
        else
        {
            return usage();
        }
    }
    if (!interactive)
    {
        FILE *f = keys ? fopen(keys, "r") : stdin;
        if (!f || read_all(f, script) < 0)
        {
            fprintf(stderr, "deportment-headless: cannot read %s\n",
                    keys ? keys : "standard input");
            return 2;
        }
        if (keys)
        {
            fclose(f);
        }
    }
    headless_reset();
    // With --dir the run's folder holds everything, data and players;
    // without, the player files live in the player's folder and the data
    // comes from the game folder, as for the desktop game.
    std::string players, data;
    if (dir)
    {
        headless_set_dir(dir);
        report_missing_data(dir, "", 1);
    }
    else
    {
        players = player_folder();
        data = data_folder();
        headless_set_dir(players.c_str());
        dos_read_dir(data.c_str(), is_player_file);
        report_missing_data(players, data, 0);
    }
    if (read_file)
    {
        read_out = fopen(read_file, "wb");
        if (!read_out)
        {
            fprintf(stderr, "deportment-headless: cannot write %s\n",
                    read_file);
            return 2;
        }
        // The reading starts before the game, with the folders set.
        reading_start(font8x8, write_read_line);
        dos_watch_opens(reading_opened);
        headless_set_poll_hook(read_screen);
    }
    headless_set_ticks((uint32_t)ticks);
    headless_set_key_source(scripted_key);
    headless_set_exit_hook(program_ended);
    run_program();
}
