// play_test.cpp -- whole runs of deportment-headless, on a data folder of
// stand-ins or on the game's own content, played through the interactive
// protocol by a player that reads each screen.
#include "common/fixture.h"

#include "players/player.h"
#include "questions/appointments.h"
#include "questions/data.h"
#include "tools/pack/pack.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

// FNV-1a, to tell runs apart by a number.
constexpr uint64_t FNV_START = 14695981039346656037ull;
static uint64_t fnv(uint64_t h, const void *bytes, size_t n)
{
    for (size_t i = 0; i < n; i++)
    {
        h = (h ^ ((const uint8_t *)bytes)[i]) * 1099511628211ull;
    }
    return h;
}

// One run of the driver in interactive mode.
struct RUN
{
    pid_t pid;
    FILE *from; // the driver's output
    FILE *to;   // its input
    int status;
};

static int start_run(RUN &r, const std::string &dir, int learn = 0)
{
    int in[2], out[2];
    if (pipe(in) < 0 || pipe(out) < 0)
    {
        return -1;
    }
    r.pid = fork();
    if (r.pid == 0)
    {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        execl(DEPORTMENT_HEADLESS, DEPORTMENT_HEADLESS, "--interactive",
              "--dir", dir.c_str(), learn ? "--learn" : (char *)nullptr,
              (char *)nullptr);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    r.from = fdopen(out[0], "r");
    r.to = fdopen(in[1], "w");
    return 1;
}

// Reads the next screen; empty when the program has ended.
static std::vector<std::string> next_screen(RUN &r)
{
    std::vector<std::string> s;
    char line[256];
    while (fgets(line, sizeof line, r.from))
    {
        std::string l(line);
        if (!l.empty() && l.back() == '\n')
        {
            l.pop_back();
        }
        if (l == "SCREEN" || l == "END")
        {
            if (l == "END")
            {
                return s;
            }
            continue;
        }
        if (l.rfind("EXIT", 0) == 0)
        {
            return {};
        }
        s.push_back(l);
    }
    return {};
}

static void send(RUN &r, const std::string &token)
{
    fprintf(r.to, "%s\n", token.c_str());
    fflush(r.to);
}

static int end_run(RUN &r)
{
    fclose(r.to);
    fclose(r.from);
    int status = 0;
    waitpid(r.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static int starts(const std::string &s, const char *with)
{
    return s.rfind(with, 0) == 0;
}

// A text as the screen shows it, its lines joined: one space between
// words, none at the ends.
static std::string joined(const std::string &text)
{
    std::string out;
    for (char c : text)
    {
        c = c == '\n' ? ' ' : c;
        if (c != ' ' || (!out.empty() && out.back() != ' '))
        {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
    {
        out.pop_back();
    }
    return out;
}

// A built data file read whole, with the NUL after its bytes that the
// game's own buffers have, so that the game's item code reads it.
struct LOADED
{
    std::vector<uint8_t> bytes;
    DATA_FILE file;
};

static void load(LOADED &l, const std::string &path)
{
    l.bytes = read_file(path);
    int16_t count = (int16_t)l.bytes.size();
    l.bytes.push_back(0);
    l.file = {l.bytes.data(), (uint16_t)count, count};
}

// Item n as the game copies it out; packed spaces unpacked when asked.
static std::string item(const LOADED &l, int n, int packed)
{
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, indexed_item(l.file, n));
    if (packed)
    {
        unpack_text(text);
    }
    return text;
}

// What answers each text a player may be asked right: the answer to
// choose, or the keyword to type.
struct ANSWER
{
    int typed;
    std::string text;
    std::string kind; // choice, typed, boss or invitation
};
typedef std::map<std::string, ANSWER> ANSWER_KEY;

static void add_answer(ANSWER_KEY &key, const std::string &asked, ANSWER answer)
{
    answer.text = joined(answer.text);
    auto [it, added] = key.emplace(joined(asked), answer);
    // The same text must not want two different answers.
    EXPECT_TRUE(added || (it->second.typed == answer.typed &&
                          it->second.text == answer.text))
        << asked;
}

// The key to every question file and to the careers' boss questions and
// invitations, read from the built files of dir.
static ANSWER_KEY answer_key(const std::string &dir)
{
    ANSWER_KEY key;
    LOADED indexes[2];
    load(indexes[0], dir + "/et0.qax");
    load(indexes[1], dir + "/et1.qax");
    for (int f = 0; f < QUESTION_FILES; f++)
    {
        const LOADED &index = indexes[f >= NATIONAL_FILES];
        LOADED texts;
        load(texts, dir + "/et" + std::to_string(f) + ".qas");
        for (int q = 0; q < question_counts[f]; q++)
        {
            int first = first_index_record(f);
            if (INDEX_RECORD * (first + q + 1) > index.file.count)
            {
                ADD_FAILURE() << "no index record for file " << f;
                return key;
            }
            uint8_t r[INDEX_RECORD];
            read_record(index.file, first + q, r);
            int typed = r[2] == TYPED_ANSWER;
            add_answer(key, item(texts, r[1], 1),
                       {typed, item(texts, typed ? r[3] : r[2], 1),
                        typed ? "typed" : "choice"});
        }
    }
    for (int c = 0; c < CAREERS; c++)
    {
        std::string n = std::to_string(c);
        LOADED texts, boss, ap;
        load(texts, dir + "/id" + n + ".qas");
        load(boss, dir + "/id" + n + ".qax");
        load(ap, dir + "/car" + n + ".ap");
        for (int k = 0; INDEX_RECORD * (k + 1) <= boss.file.count; k++)
        {
            uint8_t r[INDEX_RECORD];
            read_record(boss.file, k, r);
            add_answer(key, item(texts, r[1], 0),
                       {0, item(texts, r[2], 0), "boss"});
        }
        for (int m = FIRST_INVITATION_MONTH; m <= LAST_INVITATION_MONTH; m++)
        {
            add_answer(
                key, item(ap, m + INVITATION_ITEM, 0),
                {1, item(ap, m + INVITATION_KEYWORD_ITEM, 0), "invitation"});
        }
    }
    return key;
}

// The text of the question box, wide or narrow, as one line.
static std::string question_box(const std::vector<std::string> &s)
{
    int width = s[1][16] == '+' ? 15 : 38;
    std::string text;
    for (int row = 2; row < 23 && s[row][0] == '|'; row++)
    {
        text += " " + s[row].substr(1, width);
    }
    return joined(text);
}

// The text of the answer box, down to the band below it, as one line.
static std::string answer_box(const std::vector<std::string> &s)
{
    std::string text;
    for (int row = 13; row < 23; row++)
    {
        std::string cells = s[row].substr(12, 27);
        if (cells.find_first_not_of('#') == std::string::npos)
        {
            break;
        }
        text += " " + cells;
    }
    return joined(text);
}

// What the player saw, in order.
struct EVENT
{
    std::string kind; // month, question, invitation, boss, results, ...
    std::string text;
};

struct PlayTest : ::testing::Test
{
    std::string dir;
    std::vector<std::string> script; // tokens sent before the policy,
                                     // and any it queues
    int answer_right = 1;            // the policy answers right
    int quit_in_month = -1;          // Esc and Quit at this month's page
    std::vector<EVENT> events;
    std::vector<std::string> last_screen;
    const ANSWER_KEY *key = nullptr;  // answers by the key, not the stand-ins
    std::vector<std::string> unknown; // texts asked that the key lacks
    int stand_ins_seen = 0;           // screens that show "Stand-in"
    int key_misses = 0; // by the key, but two answers of three wrong
    int key_asked = 0;  // questions answered by the key
    int learn = 0;      // the run has the learning aids
    uint64_t screens_hash = FNV_START; // every screen of the run

    void SetUp() override
    {
        char tmpl[] = "/tmp/deportment-play-XXXXXX";
        dir = mkdtemp(tmpl);
        PACK_FILES files;
        PACK_LOG log = {};
        ASSERT_EQ(pack_folder(dir + "/no-sources", files, log), 1);
        for (const auto &[name, bytes] : files)
        {
            write_file(dir + "/" + name, bytes);
        }
        for (const auto &e :
             std::filesystem::directory_iterator(DEPORTMENT_GAME_DIR))
        {
            if (e.path().extension() == ".sqz")
            {
                std::filesystem::copy(e.path(), dir);
            }
        }
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
    }

    // The last event, or an empty one.
    EVENT last()
    {
        return events.empty() ? EVENT{} : events.back();
    }

    // The player's answer to a screen.
    std::string decide(const std::vector<std::string> &s)
    {
        const std::string &message = s[23];
        std::string box = s[2].substr(1, 38);
        if (s[8].find("R S V P") != std::string::npos)
        {
            // Quit after a Practice set or when the month asked for it,
            // else go on.
            if (quit_in_month == -2 || last().kind == "results" ||
                last().kind == "review")
            {
                quit_in_month = -1;
                events.push_back({"quit", ""});
                script.push_back("RET");
                return "DOWN";
            }
            return "RET";
        }
        if (s[1].find("APPOINTMENTS:") != std::string::npos)
        {
            std::string date = s[4].substr(10, 11);
            if (last().kind != "month" || last().text != date)
            {
                events.push_back({"month", date});
            }
            int month = 0;
            while (month < 12 && date != appointment_dates[month])
            {
                month++;
            }
            if (month == quit_in_month)
            {
                quit_in_month = -2;
                return "ESC";
            }
            return "RET";
        }
        if (starts(message, "The right answer.") ||
            starts(message, "Answer with this word."))
        {
            events.push_back(
                {"shown", question_box(s) + " = " + answer_box(s)});
            return "RET";
        }
        if (starts(message, "Missed "))
        {
            events.push_back(
                {"review", question_box(s) + " = " + answer_box(s)});
            return "RET";
        }
        if (key && (starts(message, "Use < or >") ||
                    starts(message, "Type your answer")))
        {
            // A text the key lacks is noted and answered anyhow.
            std::string token = by_key(s, starts(message, "Type"));
            return !token.empty()            ? token
                   : starts(message, "Type") ? "\"x\r\""
                                             : "RET";
        }
        if (starts(message, "Use < or >"))
        {
            std::string kind =
                starts(box, "Stand-in boss") ? "boss" : "question";
            if (last().text != box)
            {
                events.push_back({kind, box});
            }
            int right = starts(s[13].substr(12), "Right");
            return right == answer_right ? "RET" : "DOWN";
        }
        if (starts(message, "Type your answer"))
        {
            std::string kind =
                starts(box, "Stand-in invitation") ? "invitation" : "question";
            events.push_back({kind, box});
            return answer_right ? "\"yes\r\"" : "\"no\r\"";
        }
        if (starts(message, "Press any key to continue"))
        {
            std::string figure = s[3].substr(6, 24);
            figure.erase(figure.find_last_not_of(' ') + 1);
            events.push_back({"results", figure});
            return "RET";
        }
        return "RET";
    }

    // Puts the game folder's own data files in place of the stand-ins.
    void use_game_content()
    {
        for (const auto &e :
             std::filesystem::directory_iterator(DEPORTMENT_GAME_DIR))
        {
            std::filesystem::copy(
                e.path(), dir,
                std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The answer by the key to a question screen: a token, or empty when
    // the key does not know the text.
    std::string by_key(const std::vector<std::string> &s, int typed)
    {
        std::string asked = question_box(s);
        auto it = key->find(asked);
        if (it == key->end() || it->second.typed != typed)
        {
            unknown.push_back(asked);
            return "";
        }
        if (last().text != asked)
        {
            events.push_back({typed ? "typed" : "choice", asked});
        }
        // Each answer given counts, so that a question asked again is
        // answered right in its turn.
        int right = !key_misses || key_asked % 3 == 2;
        if (typed)
        {
            key_asked++;
            return "\"" + (right ? it->second.text : "x") + "\r\"";
        }
        if ((answer_box(s) == it->second.text) != right)
        {
            return "DOWN";
        }
        key_asked++;
        return "RET";
    }

    // Plays a run to its end; the driver's exit code.
    int play()
    {
        RUN r;
        EXPECT_EQ(start_run(r, dir, learn), 1);
        size_t scripted = 0;
        std::string pending;
        for (;;)
        {
            std::vector<std::string> s = next_screen(r);
            if (s.empty())
            {
                break;
            }
            EXPECT_EQ(s.size(), 25u);
            last_screen = s;
            for (const std::string &row : s)
            {
                screens_hash = fnv(screens_hash, row.data(), row.size());
                stand_ins_seen += row.find("tand-in") != std::string::npos;
            }
            std::string token =
                scripted < script.size() ? script[scripted++] : decide(s);
            if (token[0] == '"' && token.size() > 3)
            {
                // One character a wait: the rest follow without screens.
                send(r, token);
                continue;
            }
            send(r, token);
        }
        return end_run(r);
    }

    PLAYER saved(int slot = 1)
    {
        std::vector<uint8_t> bytes =
            read_file(dir + "/plr" + std::to_string(slot) + ".toe");
        PLAYER p = {};
        if (bytes.size() == PLAYER_SIZE)
        {
            player_unpack(bytes.data(), p);
        }
        return p;
    }

    int count(const char *kind)
    {
        int n = 0;
        for (const EVENT &e : events)
        {
            n += e.kind == kind;
        }
        return n;
    }
};

// The roster and set-up of a new player called Ann in slot 1, playing a
// Game of Politics.
static const std::vector<std::string> NEW_GAME = {
    "RET", "\"Ann\"", "RET", "RET", "RET", "RET", "RET"};

TEST_F(PlayTest, AllRightReachesTheGoal)
{
    script = NEW_GAME;
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(last_screen[2].substr(0, 18), "|CONGRATULATIONS! ");
    EXPECT_EQ(last_screen[3].substr(0, 27), "|You've reached your goal! ");
    EXPECT_EQ(last_screen[23].substr(0, 30), "Press ANY key to return to DOS");
    PLAYER p = saved();
    EXPECT_STREQ(p.name, "Ann ");
    EXPECT_EQ(p.resumable, 0);
    EXPECT_EQ(p.steps, 5);
    EXPECT_GE(p.score, 100);

    // Month by month: the months in order; in months 3-9 the invitation
    // after all but five of the month's 7 or 8 questions; from month 1 on
    // a boss question after the quiz, numbered in turn.
    int month = -1, questions = 0, invitation_at = -1, boss = 0;
    auto end_month = [&](int last) {
        if (month < 0)
        {
            return;
        }
        SCOPED_TRACE(month);
        int has = month >= 3 && month <= 9;
        if (!last)
        {
            EXPECT_TRUE(questions == 7 || questions == 8) << questions;
            EXPECT_EQ(invitation_at, has ? questions - 5 : -1);
        }
    };
    for (const EVENT &e : events)
    {
        if (e.kind == "month")
        {
            end_month(0);
            month++;
            EXPECT_EQ(e.text, appointment_dates[month]);
            questions = 0;
            invitation_at = -1;
        }
        else if (e.kind == "question")
        {
            questions++;
        }
        else if (e.kind == "invitation")
        {
            EXPECT_EQ(invitation_at, -1);
            invitation_at = questions;
        }
        else if (e.kind == "boss")
        {
            boss++;
            SCOPED_TRACE(e.text);
            EXPECT_EQ(month, boss);
            EXPECT_NE(e.text.find("question " + std::to_string(boss)),
                      std::string::npos);
        }
    }
    end_month(1);
    EXPECT_EQ(p.month, month + 1);
    EXPECT_EQ(p.tips_shown, month < 7 ? month + 1 : 8);
    EXPECT_EQ(p.boss_passed, boss);
}

// Each career played on the game's own content, every question, boss
// question and invitation answered right by the key read from the built
// files: the year shows no stand-in and reaches the goal.
TEST_F(PlayTest, EveryCareerReachesTheGoalOnTheRealContent)
{
    use_game_content();
    ANSWER_KEY answers = answer_key(dir);
    key = &answers;
    for (int career = 0; career < CAREERS; career++)
    {
        SCOPED_TRACE(career);
        std::filesystem::remove(dir + "/plr1.toe");
        events.clear();
        unknown.clear();
        stand_ins_seen = 0;
        script = NEW_GAME;
        script.insert(script.end() - 1, career, "DOWN");
        EXPECT_EQ(play(), 0);
        EXPECT_EQ(last_screen[2].substr(0, 18), "|CONGRATULATIONS! ");
        PLAYER p = saved();
        EXPECT_EQ(p.career, career);
        EXPECT_EQ(p.steps, 5);
        EXPECT_EQ(p.resumable, 0);
        EXPECT_EQ(stand_ins_seen, 0);
        EXPECT_TRUE(unknown.empty()) << unknown.size() << " unknown, "
                                     << "the first: " << unknown[0];
        // A year of 7 or 8 questions a month reaches the goal in its
        // ninth or tenth month, with typed questions and invitations.
        EXPECT_GE(count("choice"), 40);
        EXPECT_GE(count("typed"), 5);
    }
}

TEST_F(PlayTest, AllWrongRunsOutOfTime)
{
    script = NEW_GAME;
    answer_right = 0;
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(last_screen[2].substr(0, 24), "|Career steps taken: 0. ");
    EXPECT_EQ(last_screen[3].substr(0, 18), "|   5 more to go! ");
    PLAYER p = saved();
    EXPECT_EQ(p.resumable, 0);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.steps, 0);
    EXPECT_EQ(p.score, 10);
    EXPECT_EQ(count("month"), 12);
    // The first boss question, answered wrong, comes back after every
    // quiz from month 1 on.
    EXPECT_EQ(count("boss"), 11);
    EXPECT_EQ(count("invitation"), 7);
    EXPECT_EQ(p.tips_shown, 8);
}

TEST_F(PlayTest, QuitInMonthFourResumesInMonthFive)
{
    script = NEW_GAME;
    // Esc on month 4's page opens the menu; " Quit   " is chosen there.
    quit_in_month = 4;
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(last_screen[2].substr(0, 22), "|Until the next time! ");
    PLAYER p = saved();
    EXPECT_EQ(p.resumable, 1);
    EXPECT_EQ(p.month, 5);

    // Again: the used slot, " Resume", and the page of month 5.
    events.clear();
    script = {"RET", "RET"};
    quit_in_month = 5;
    EXPECT_EQ(play(), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, "month");
    EXPECT_EQ(events[0].text, "  August 28");
    EXPECT_EQ(saved().month, 6);
}

TEST_F(PlayTest, PracticeByCategoryAndByCountry)
{
    struct
    {
        const char *name;
        std::vector<std::string> choose;
        int questions;
    } cases[] = {
        // Home, the last category: Modes of Address, file 16.
        {"category", {"RET", "UP", "RET"}, 16},
        // Abroad, the last country: Spain, file 36.
        {"country", {"DOWN", "RET", "UP", "RET"}, 13},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir + "/plr1.toe");
        events.clear();
        // Ann, sound, monitor, Practice, then Home or Abroad and the menu.
        script = {"RET", "\"Ann\"", "RET", "RET", "RET", "DOWN", "RET"};
        script.insert(script.end(), c.choose.begin(), c.choose.end());
        EXPECT_EQ(play(), 0);
        ASSERT_EQ(count("results"), 1);
        EXPECT_EQ(count("question"), c.questions);
        EXPECT_EQ(count("quit"), 1);
        for (const EVENT &e : events)
        {
            if (e.kind == "results")
            {
                EXPECT_EQ(e.text,
                          "Questions received: " + std::to_string(c.questions));
            }
        }
        EXPECT_EQ(last_screen[2].substr(0, 22), "|Until the next time! ");
        EXPECT_EQ(saved().resumable, 1);
    }
}

TEST_F(PlayTest, EscOnTheRosterWritesNothing)
{
    script = {"ESC"};
    EXPECT_EQ(play(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/plr1.toe"));
    EXPECT_EQ(last_screen[23].substr(0, 30), "Press ANY key to return to DOS");
}

TEST_F(PlayTest, DelRemovesAPlayer)
{
    std::vector<uint8_t> bob(PLAYER_SIZE, 0);
    memcpy(bob.data(), "Bob ", 4);
    write_file(dir + "/plr2.toe", bob);
    // The roster shows Bob in slot 2; Del removes him and asks for a name;
    // leaving the first set-up menu ends the run without a file.
    script = {"DOWN", "DEL", "\"Cy\"", "RET", "ESC"};
    RUN r;
    ASSERT_EQ(start_run(r, dir), 1);
    std::vector<std::string> first = next_screen(r);
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first[4].substr(10, 18), "  Bob             ");
    EXPECT_EQ(first[3].substr(10, 18), "  ______________  ");
    EXPECT_EQ(end_run(r), 3);
    EXPECT_EQ(play(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/plr2.toe"));
}

TEST_F(PlayTest, MissingQuestionFileEndsWithADiskError)
{
    std::filesystem::remove(dir + "/et15.qas");
    // Politics begins with file 15 in month 0.
    script = NEW_GAME;
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(last_screen[2].substr(0, 20), "|ERROR. Check disk! ");
    EXPECT_EQ(saved().resumable, 1);
}

TEST_F(PlayTest, GameSavedAfterItsTwelfthMonthEndsAsTimeUp)
{
    PLAYER p = {};
    snprintf(p.name, sizeof p.name, "Late ");
    p.resumable = 1;
    p.month = 12;
    p.steps = 2;
    p.score = 50;
    uint8_t image[PLAYER_SIZE];
    player_pack(p, image);
    write_file(dir + "/plr1.toe",
               std::vector<uint8_t>(image, image + PLAYER_SIZE));
    // The used slot, then " Resume".
    script = {"RET", "RET"};
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(count("month"), 0);
    EXPECT_EQ(last_screen[2].substr(0, 24), "|Career steps taken: 2. ");
    EXPECT_EQ(saved().resumable, 0);
    EXPECT_EQ(saved().month, 12);
}

// A Game of Politics and a Practice of the first category on the game's
// own content, answered by the key with two answers of three wrong: in
// the Game every kind of question is missed, the boss question and the
// invitations too.
struct MISSES
{
    const char *name;
    std::vector<std::string> script;
    uint64_t screens; // the screens and the player file as the game
    uint64_t file;    // without the learning aids gives them
};
static const MISSES MISSED_RUNS[] = {
    {"game", NEW_GAME, 0x25629201304c99eeull, 0x428ceab5bddee93cull},
    {"practice",
     {"RET", "\"Ann\"", "RET", "RET", "RET", "DOWN", "RET", "RET"},
     0xa7f09bd8f7ed0e0eull,
     0x8651a4101da7182aull},
};

// Without --learn nothing differs from the game as it was before the
// aids: every screen and the player file hash as they did then.
TEST_F(PlayTest, MissesPlayAsBeforeWithoutTheLearningAids)
{
    use_game_content();
    ANSWER_KEY answers = answer_key(dir);
    key = &answers;
    key_misses = 1;
    for (const MISSES &m : MISSED_RUNS)
    {
        SCOPED_TRACE(m.name);
        std::filesystem::remove(dir + "/plr1.toe");
        events.clear();
        key_asked = 0;
        screens_hash = FNV_START;
        script = m.script;
        EXPECT_EQ(play(), 0);
        std::vector<uint8_t> file = read_file(dir + "/plr1.toe");
        EXPECT_EQ(screens_hash, m.screens) << std::hex << screens_hash;
        EXPECT_EQ(fnv(FNV_START, file.data(), file.size()), m.file)
            << std::hex << fnv(FNV_START, file.data(), file.size());
        EXPECT_EQ(count("shown") + count("review"), 0);
    }
}

// With --learn each miss shows its right answer, of every kind, and the
// set's misses are listed at its end, each once with its answer; the
// questions come as without the aids and the player file is the same.
TEST_F(PlayTest, LearningAidsShowTheRightAnswersAndListTheMisses)
{
    use_game_content();
    ANSWER_KEY answers = answer_key(dir);
    key = &answers;
    key_misses = 1;
    for (const MISSES &m : MISSED_RUNS)
    {
        SCOPED_TRACE(m.name);
        std::vector<uint8_t> files[2];
        std::vector<std::string> asked[2];
        for (learn = 0; learn < 2; learn++)
        {
            std::filesystem::remove(dir + "/plr1.toe");
            events.clear();
            key_asked = 0;
            script = m.script;
            EXPECT_EQ(play(), 0);
            files[learn] = read_file(dir + "/plr1.toe");
            for (const EVENT &e : events)
            {
                // A question asked twice in a row is one event without
                // the aids, two with its answer shown between.
                if ((e.kind == "choice" || e.kind == "typed") &&
                    (asked[learn].empty() || asked[learn].back() != e.text))
                {
                    asked[learn].push_back(e.text);
                }
            }
        }
        EXPECT_EQ(files[1], files[0]);
        EXPECT_EQ(asked[1], asked[0]);

        // Each answer shown is the key's; the misses of a set, each once,
        // are what its review lists.
        std::map<std::string, int> kinds;
        std::vector<std::string> shown, reviewed;
        auto end_set = [&]() {
            std::vector<std::string> once;
            for (const std::string &s : shown)
            {
                if (std::find(once.begin(), once.end(), s) == once.end())
                {
                    once.push_back(s);
                }
            }
            EXPECT_EQ(reviewed, once);
            shown.clear();
            reviewed.clear();
        };
        std::string before; // the kind of the last question asked
        for (const EVENT &e : events)
        {
            if (e.kind == "month" || e.kind == "quit")
            {
                end_set();
            }
            if (e.kind == "shown" || e.kind == "review")
            {
                size_t at = e.text.find(" = ");
                ASSERT_NE(at, std::string::npos);
                auto it = answers.find(e.text.substr(0, at));
                ASSERT_NE(it, answers.end()) << e.text;
                EXPECT_EQ(e.text.substr(at + 3), it->second.text);
                (e.kind == "shown" ? shown : reviewed).push_back(e.text);
                kinds[it->second.kind] += e.kind == "shown";
            }
        }
        end_set();
        if (std::string(m.name) == "game")
        {
            for (const char *kind : {"choice", "typed", "boss", "invitation"})
            {
                EXPECT_GT(kinds[kind], 0) << kind;
            }
        }
        EXPECT_GT(count("review"), 0);
    }
    learn = 0;
}

// The reading (deportment-term --read, here through the driver) tells
// the right answer after a miss and each miss of the review with its
// answer, as the lines before the line that asks for a key.
TEST_F(PlayTest, TheReadingTellsTheLearningAids)
{
    use_game_content();
    ANSWER_KEY answers = answer_key(dir);
    // A Game of Politics: a typed answer left empty, then RETURN at
    // every key, up to the month's review.
    std::string keys = "RET \"Ann\" RET RET RET RET RET RET";
    for (int i = 0; i < 40; i++)
    {
        keys += " RET";
    }
    write_file(dir + "/keys", std::vector<uint8_t>(keys.begin(), keys.end()));
    std::string cmd = std::string(DEPORTMENT_HEADLESS) + " --learn --dir " +
                      dir + " --snap-dir " + dir + " --keys " + dir +
                      "/keys --read " + dir + "/read > /dev/null 2>&1";
    system(cmd.c_str());
    std::vector<uint8_t> bytes = read_file(dir + "/read");
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t c : bytes)
    {
        if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
        }
        else
        {
            line += (char)c;
        }
    }
    // Each right answer told is the key's for a question told before it.
    auto answers_a_question = [&](size_t at) {
        for (size_t q = 0; q < at; q++)
        {
            auto it = answers.find(lines[q]);
            if (it != answers.end() && it->second.text == lines[at])
            {
                return true;
            }
        }
        return false;
    };
    int shown = 0, reviewed = 0;
    for (size_t i = 1; i < lines.size(); i++)
    {
        int aid = starts(lines[i], "The right answer.") ||
                  starts(lines[i], "Answer with this word.");
        int review = starts(lines[i], "Missed ");
        if (aid || review)
        {
            SCOPED_TRACE(lines[i]);
            EXPECT_TRUE(answers_a_question(i - 1)) << lines[i - 1];
            shown += aid;
            reviewed += review;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(reviewed, 0);
}
