// pack_test.cpp -- the content compiler: layout, refusals, the files it
// builds read back through the game's own item code, and the way back.
#include "common/fixture.h"

#include "game/game.h"
#include "platform/key_words.h"
#include "questions/appointments.h"
#include "questions/data.h"
#include "screen/wnd.h"
#include "tools/pack/pack.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

// A question file source with n questions; question k (from 1) may be
// given in full instead of the default choice question.
static std::string questions_source(int n,
                                    const std::map<int, std::string> &own = {})
{
    std::string s = "title: Test file\n";
    for (int k = 1; k <= n; k++)
    {
        auto it = own.find(k);
        if (it != own.end())
        {
            s += "\n" + it->second + "\n";
            continue;
        }
        std::string q = std::to_string(k);
        s += "\nquestion: Question " + q + "?\nright: Right " + q +
             "\nwrong: Wrong " + q + "\nwrong: Also wrong " + q + "\n";
    }
    return s;
}

// Builds question file `file` from a source text; the log keeps refusals.
static int build_questions(int file, const std::string &text, PACK_FILES &files,
                           PACK_LOG &log)
{
    PACK_SOURCE s;
    if (pack_parse("et.txt", text, s, log) < 0)
    {
        return -1;
    }
    return pack_question_file(file, &s, files, log);
}

// A data file of the game's kind over built bytes.
struct VIEW
{
    std::vector<uint8_t> bytes;
    DATA_FILE file;
};

static void view(VIEW &v, const std::vector<uint8_t> &bytes, int capacity)
{
    v.bytes = bytes;
    v.bytes.resize(capacity + 1, 0);
    v.file =
        DATA_FILE{v.bytes.data(), (uint16_t)capacity, (int16_t)bytes.size()};
}

static std::string game_item(const VIEW &v, int n, int packed)
{
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, item_text(v.file, n));
    if (packed)
    {
        unpack_text(text);
    }
    return text;
}

struct LAYOUT_CASE
{
    const char *name;
    const char *text;
    const PACK_BOX *box;
    const char *out; // null: refused
};

static const LAYOUT_CASE LAYOUT_CASES[] = {
    {"wraps at spaces", "Shake hands firmly and look your host in the eye.",
     &BOX_QUESTION_WIDE, "Shake hands firmly and look your host\nin the eye."},
    {"a full-width line stays whole", "abcdefghijklmnopqrstuvwxyz a",
     &BOX_ANSWER, "abcdefghijklmnopqrstuvwxyz\na"},
    {"narrow box", "Who pays for the lunch?", &BOX_QUESTION_NARROW,
     "Who pays for\nthe lunch?"},
    {"broken by hand", "Dear Sir,\nthank you.", &BOX_QUESTION_WIDE,
     "Dear Sir,\nthank you."},
    {"a hand-broken line too wide", "short\nthis line is far too wide for it",
     &BOX_ANSWER, nullptr},
    {"a word wider than the box", "Supercalifragilistic words",
     &BOX_QUESTION_NARROW, nullptr},
    {"too many lines", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj", &BOX_ANSWER, nullptr},
    {"the message line holds one line",
     "Well done, you have found the "
     "right answer!",
     &BOX_MESSAGE, nullptr},
    {"appointment's first line is shorter", "Lunch with Mr Brown at the club",
     &BOX_APPOINTMENT, "Lunch with Mr Brown\nat the club"},
    {"empty", "", &BOX_ANSWER, nullptr},
};

TEST(PackLayOut, FitsTextsToTheirBoxes)
{
    for (const LAYOUT_CASE &c : LAYOUT_CASES)
    {
        SCOPED_TRACE(c.name);
        std::string out, message;
        int r = pack_lay_out(c.text, *c.box, out, message);
        if (c.out)
        {
            EXPECT_EQ(r, 1) << message;
            EXPECT_EQ(out, c.out);
        }
        else
        {
            EXPECT_EQ(r, -1);
            EXPECT_FALSE(message.empty());
        }
    }
}

// A text the compiler accepts for a box as hand-broken lines: as wide as
// the box allows (or as tall, of one letter a line) and as many lines as
// its characters allow.
static std::vector<std::string> fullest_lines(const PACK_BOX &box, int tall)
{
    std::vector<std::string> lines;
    int chars = -1;
    for (int i = 0; i < box.max_lines; i++)
    {
        int width = tall ? 1 : i == 0 ? box.first_width : box.width;
        if (chars + 1 + width > box.max_chars)
        {
            break;
        }
        chars += 1 + width;
        lines.push_back(std::string(width, (char)('a' + i)));
    }
    return lines;
}

static std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); i++)
    {
        text += (i ? "\n" : "") + lines[i];
    }
    return text;
}

static void show_wide(const char *text)
{
    show_question(text, QUESTION_WIDE);
}

static void show_narrow(const char *text)
{
    show_question(text, QUESTION_NARROW);
}

static void show_first_answer(const char *text)
{
    answer_list[0] = text;
    show_answer(1);
}

struct SHOWN_CASE
{
    const char *name;
    const PACK_BOX *box;
    void (*show)(const char *text);
    const WND *wnd; // the game's window that shows it
};

static const SHOWN_CASE SHOWN_CASES[] = {
    {"wide question", &BOX_QUESTION_WIDE, show_wide, &question_box},
    {"narrow question", &BOX_QUESTION_NARROW, show_narrow, &question_box},
    {"tip", &BOX_TIP, show_wide, &question_box},
    {"invitation", &BOX_INVITATION, show_wide, &question_box},
    {"answer", &BOX_ANSWER, show_first_answer, &answer_box},
    {"announcement", &BOX_ANNOUNCEMENT, show_announcement, &announce_box},
    {"message line", &BOX_MESSAGE, show_message, &message_line},
};

using PackShown = MACHINE;

// The widest and the tallest text the compiler lays out for a box show
// whole in the game's box, each line on its row and nothing beyond.
TEST_F(PackShown, TextsFitForABoxShowWholeInTheGamesBox)
{
    for (const SHOWN_CASE &c : SHOWN_CASES)
    {
        for (int tall = 0; tall <= 1; tall++)
        {
            SCOPED_TRACE(std::string(c.name) + (tall ? ", tall" : ", wide"));
            std::vector<std::string> lines = fullest_lines(*c.box, tall);
            std::string text = joined(lines), out, message;
            ASSERT_EQ(pack_lay_out(text, *c.box, out, message), 1) << message;
            c.show(out.c_str());
            std::vector<std::string> s = screen_lines();
            EXPECT_EQ(c.wnd->y2, c.wnd->y1 + (int)lines.size() - 1);
            for (size_t i = 0; i < lines.size(); i++)
            {
                std::string row = s[c.wnd->y1 + i];
                std::string want = lines[i];
                want.resize(c.box->width, ' ');
                EXPECT_EQ(row.substr(c.wnd->x1, c.box->width), want);
                EXPECT_NE(row[c.wnd->x1 + c.box->width], lines[i][0]);
            }
            close_boxes();
            show_message(" ");
        }
    }
}

// The appointment is written into the page below its date: a text of as
// many lines as the compiler allows stands whole, the page unscrolled.
TEST_F(PackShown, AppointmentShowsWholeOnItsPage)
{
    std::string text = "Dinner at eight\nwith Mr Brown\nat the club;\n"
                       "wear a tie.";
    std::string out, message;
    ASSERT_EQ(pack_lay_out(text, BOX_APPOINTMENT, out, message), 1) << message;
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'),
              BOX_APPOINTMENT.max_lines - 1);
    std::string file = "title~" + out + "~";
    memcpy(appointment_file.bytes, file.data(), file.size());
    appointment_file.count = (int16_t)file.size();
    keys({WORD_RETURN});
    show_appointments();
    ASSERT_FALSE(asked_screens.empty());
    const std::vector<std::string> &s = asked_screens[0];
    int row = APPOINTMENT_PAGE.y1 + APPOINTMENT_ROW;
    int column = APPOINTMENT_PAGE.x1 + APPOINTMENT_COLUMN;
    EXPECT_EQ(s[row - 2].substr(APPOINTMENT_PAGE.x1, 11), "   March 24");
    size_t start = 0;
    for (int i = 0; start <= out.size(); i++)
    {
        size_t nl = std::min(out.find('\n', start), out.size());
        std::string line = out.substr(start, nl - start);
        EXPECT_EQ(s[row + i].substr(column, line.size()), line) << i;
        column = APPOINTMENT_PAGE.x1;
        start = nl + 1;
    }
    EXPECT_EQ(s[APPOINTMENT_PAGE.y1].substr(APPOINTMENT_PAGE.x1, 14),
              " APPOINTMENTS:");
    EXPECT_EQ(s[APPOINTMENT_PAGE.y2 + 1].substr(APPOINTMENT_PAGE.x1, 3), "---");
}

TEST(PackSpaces, PacksASpaceWithTheCharacterAfterIt)
{
    EXPECT_EQ(pack_spaces("Say a word"), "Say\xE1\xF7ord");
    EXPECT_EQ(pack_spaces("x  y"), "x\xA0y");
    EXPECT_EQ(pack_spaces("end \nnext"), "end\x8Anext");
    EXPECT_EQ(pack_spaces("end "), "end ");
}

struct REFUSAL_CASE
{
    const char *name;
    int question;     // which question of file 15 (13 questions) is own
    const char *text; // its record, or the whole source when question 0
    int line;         // where the refusal points: the line of the source,
                      // or of the own record when question is not 0
    const char *says; // part of the message
    int refusals;     // how many refusals in all; 0: any number
};

// A title one character longer than a text buffer holds.
static const std::string LONG_TITLE =
    "title: " + std::string(TEXT_SIZE, 't') + "\n";

static const REFUSAL_CASE REFUSAL_CASES[] = {
    {"too few questions", 0, "title: t\n\nquestion: Only one?\nkeyword: one\n",
     1, "1 questions; file 15 has 13"},
    {"upper case in a keyword", 3, "question: Type it.\nkeyword: Thank you", 1,
     "lower case"},
    {"a sign typed answers lower", 3, "question: Type it.\nkeyword: a^b", 1,
     "lower case"},
    {"a keyword too long to type", 3,
     "question: Type it.\nkeyword: abcdefghijklmnopqrstuvwxyz", 1, "1 to 25"},
    {"two identical answers", 2,
     "question: Which?\nright: Bow.\nwrong: Wave.\nwrong: bow.", 3,
     "same answer as on line 9"},
    {"a duplicate question", 4, "question: question 1?\nkeyword: x", 0,
     "same question as on line 3"},
    {"outside ASCII", 2, "question: Caf\xC3\xA9?\nkeyword: x", 0,
     "not in the font"},
    {"a tilde", 2, "question: a ~ b\nkeyword: x", 0, "'~'"},
    {"a bad escape", 2, "question: a \\t b\nkeyword: x", 0, "backslash"},
    {"a scene out of range", 2, "question: Where?\nscene: 5\nkeyword: x", 1,
     "scene is 0"},
    {"a missing wrong answer", 2, "question: Which?\nright: A\nwrong: B", 2,
     "2 'wrong' fields"},
    {"a question with no answer", 2, "question: Which?", 0,
     "a question needs either 'keyword:' or 'right:' and two 'wrong:'", 1},
    {"a question with no answer and a field misspelt", 2,
     "question: Which?\nkeywrd: a", 1, "'keywrd' does not belong", 2},
    {"an unknown field", 2, "question: Which?\nkeyword: a\nhint: b", 2,
     "'hint' does not belong"},
    {"too wide for the narrow box", 2,
     "question: Where\\nis the cloakroom please?\nscene: 1\nkeyword: x", 0,
     "narrow question box holds 15"},
    {"too many lines for the answer box", 2,
     "question: Which?\nright: 1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10\n"
     "wrong: B\nwrong: C",
     1, "answer box shows at most 9"},
    {"over the text buffer", 2,
     "question: Which?\nright: A\nwrong: B\nwrong: "
     "abcdefghijklmnopqrstuvwxyz0\\nabcdefghijklmnopqrstuvwxyz0\\n"
     "abcdefghijklmnopqrstuvwxyz0\\nabcdefghijklmnopqrstuvwxyz0\\n"
     "abcdefghijklmnopqrstuvwxyz0\\nabcdefghijklmnopqrstuvwxyz0\\n"
     "abcdefghijklmnopqrstuvwxyz0\\nabcdefghijklmnopqrstuvwxyz0\\n"
     "abcdefghijklmnopqrstuvwxyz0",
     3, "characters; its buffer"},
    {"a continuation with no field", 0, "  indented\ntitle: t\n", 1,
     "no field is open"},
    {"a title over the text buffer", 0, LONG_TITLE.c_str(), 1,
     "title is at most 239"},
};

TEST(PackQuestions, RefusesWhatTheGameCouldNotShow)
{
    for (const REFUSAL_CASE &c : REFUSAL_CASES)
    {
        SCOPED_TRACE(c.name);
        std::string text =
            c.question ? questions_source(13, {{c.question, c.text}}) : c.text;
        PACK_FILES files;
        PACK_LOG log = {};
        EXPECT_EQ(build_questions(15, text, files, log), -1);
        ASSERT_FALSE(log.errors.empty());
        int line = c.question ? 3 + 5 * (c.question - 1) + c.line : c.line;
        std::string at = "et.txt:" + std::to_string(line) + ": ";
        int found = 0;
        for (const std::string &e : log.errors)
        {
            found |= e.rfind(at, 0) == 0 && e.find(c.says) != std::string::npos;
        }
        EXPECT_TRUE(found) << log.errors[0];
        if (c.refusals)
        {
            EXPECT_EQ(log.errors.size(), (size_t)c.refusals)
                << log.errors.back();
        }
        EXPECT_TRUE(files.empty());
    }
}

TEST(PackQuestions, RefusesAFileOverItsCapacity)
{
    // 52 questions of the longest texts the boxes take.
    std::string longest(38, 'x');
    std::map<int, std::string> own;
    for (int k = 1; k <= 52; k++)
    {
        std::string n = std::to_string(k);
        std::string q = n + std::string(38 - n.size(), 'x');
        for (int i = 0; i < 5; i++)
        {
            q += "\\n" + longest;
        }
        own[k] = "question: " + q + "\nkeyword: k";
    }
    PACK_FILES files;
    PACK_LOG log = {};
    EXPECT_EQ(build_questions(17, questions_source(52, own), files, log), -1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("over its capacity of 6552"),
              std::string::npos);
}

TEST(PackQuestions, BuiltFileReadsBackThroughTheGame)
{
    std::string text = questions_source(
        13, {{2, "question: Where do you sit at a formal dinner?\nscene: 3\n"
                 "keyword: place card"},
             {5, "question: Dear host,\\n  we thank you.\nright: Yes\n"
                 "wrong: No\nwrong: Maybe"}});
    PACK_FILES files;
    PACK_LOG log = {};
    ASSERT_EQ(build_questions(15, text, files, log), 1);
    VIEW texts;
    view(texts, files["et15.qas"], QUESTION_TEXT_CAPACITY);
    const std::vector<uint8_t> &index = files["index:15"];
    ASSERT_EQ(index.size(), 13u * INDEX_RECORD);

    EXPECT_EQ(game_item(texts, 0, 1), "Test file");
    const uint8_t *r = &index[INDEX_RECORD * 1];
    EXPECT_EQ(r[0], 3);
    EXPECT_EQ(r[2], TYPED_ANSWER);
    EXPECT_EQ(game_item(texts, r[1], 1),
              "Where do you\nsit at a formal\ndinner?");
    EXPECT_EQ(game_item(texts, r[3], 1), "place card");
    r = &index[INDEX_RECORD * 4];
    EXPECT_EQ(game_item(texts, r[1], 1), "Dear host,\n  we thank you.");
    EXPECT_EQ(game_item(texts, r[2], 1), "Yes");
    EXPECT_EQ(game_item(texts, r[4], 1), "Maybe");
    r = &index[INDEX_RECORD * 12];
    EXPECT_EQ(game_item(texts, r[1], 1), "Question 13?");
    EXPECT_EQ(game_item(texts, r[3], 1), "Wrong 13");
    // Every space stands before a character it packs with.
    EXPECT_EQ(
        std::count(files["et15.qas"].begin(), files["et15.qas"].end(), ' '), 0);
}

TEST(PackQuestions, RightAnswerNeverStandsAtItem99)
{
    // Typed questions mixed in shift the items of the choice questions.
    std::map<int, std::string> own;
    for (int k : {1, 4, 5, 9, 30})
    {
        own[k] = "question: Q" + std::to_string(k) + "?\nkeyword: q";
    }
    PACK_FILES files;
    PACK_LOG log = {};
    ASSERT_EQ(build_questions(17, questions_source(52, own), files, log), 1);
    const std::vector<uint8_t> &index = files["index:17"];
    int past99 = 0;
    for (size_t q = 0; q < 52; q++)
    {
        const uint8_t *r = &index[INDEX_RECORD * q];
        EXPECT_EQ(r[2] == TYPED_ANSWER, own.count((int)q + 1) == 1);
        past99 |= r[1] > 99;
    }
    EXPECT_TRUE(past99);
}

TEST(PackFolder, IndexesPlaceEachFileAtItsBase)
{
    // Stand-ins number their questions, so each record shows whose it is.
    PACK_FILES files;
    PACK_LOG log = {};
    ASSERT_EQ(pack_folder(std::string(DEPORTMENT_DATA) + "/no-such-folder",
                          files, log),
              1);
    ASSERT_EQ(log.stand_in_names.size(),
              (size_t)(QUESTION_FILES + CAREERS + 1));
    ASSERT_EQ(files["et0.qax"].size(), 338u * INDEX_RECORD);
    ASSERT_EQ(files["et1.qax"].size(), 424u * INDEX_RECORD);
    struct
    {
        int file;
        int question;
        const char *index;
    } checks[] = {{0, 0, "et0.qax"},
                  {16, 15, "et0.qax"},
                  {17, 0, "et1.qax"},
                  {36, 12, "et1.qax"}};
    for (const auto &c : checks)
    {
        SCOPED_TRACE(c.file);
        VIEW texts;
        view(texts, files["et" + std::to_string(c.file) + ".qas"],
             QUESTION_TEXT_CAPACITY);
        int record = first_index_record(c.file) + c.question;
        const uint8_t *r = &files[c.index][INDEX_RECORD * record];
        std::string q = game_item(texts, r[1], 1);
        // Each question file's own records: the question numbers match.
        std::string want = std::to_string(c.question + 1);
        EXPECT_NE(q.find(want), std::string::npos) << q;
    }
}

TEST(PackFolder, ReverseGivesSourcesThatBuildTheSameFiles)
{
    PACK_FILES files;
    PACK_LOG log = {};
    ASSERT_EQ(pack_folder(DEPORTMENT_DATA, files, log), 1);
    std::map<std::string, std::string> sources;
    ASSERT_EQ(pack_reverse(files, sources, log), 1);
    EXPECT_EQ(sources.size(), 37u + 8u + 1u);

    char tmpl[] = "/tmp/deportment-pack-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    for (const auto &[name, text] : sources)
    {
        std::filesystem::create_directories(
            std::filesystem::path(dir + "/" + name).parent_path());
        write_file(dir + "/" + name,
                   std::vector<uint8_t>(text.begin(), text.end()));
    }
    PACK_FILES again;
    PACK_LOG log2 = {};
    ASSERT_EQ(pack_folder(dir, again, log2), 1);
    EXPECT_TRUE(log2.stand_in_names.empty());
    EXPECT_EQ(again, files);
    std::filesystem::remove_all(dir);
}

// A fresh source folder holding the given files (path to text).
static std::string
source_folder(const std::map<std::string, std::string> &texts)
{
    char tmpl[] = "/tmp/deportment-pack-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    for (const auto &[name, text] : texts)
    {
        std::filesystem::create_directories(
            std::filesystem::path(dir + "/" + name).parent_path());
        write_file(dir + "/" + name,
                   std::vector<uint8_t>(text.begin(), text.end()));
    }
    return dir;
}

struct NAME_CASE
{
    const char *file;
    const char *refusal; // how the refusal begins, null: taken
    const char *refused; // what it names, when not the file
};

static const NAME_CASE NAME_CASES[] = {
    {"questions/et0.txt", nullptr},
    {"questions/et36.txt", nullptr},
    {"questions/et01.txt", "not a question file; they are "
                           "questions/et0.txt to et36.txt"},
    {"questions/et37.txt", "not a question file"},
    {"questions/et1.TXT", "not a question file"},
    {"questions/et-1.txt", "not a question file"},
    {"questions/old/et2.txt",
     "not a folder of the game's content; the "
     "folders are questions/, careers/, pictures/ "
     "and desktop/",
     "questions/old/"},
    {"careers/career7.txt", nullptr},
    {"careers/career8.txt", "not a career file; they are "
                            "careers/career0.txt to career7.txt"},
    {"careers/career.txt", "not a career file"},
    {"remarks.txt", nullptr},
    {"remark.txt", "not a file of the game's content; the sources are "
                   "remarks.txt, questions/, careers/, pictures/ and "
                   "desktop/"},
    {"sounds/beep.wav", "not a folder of the game's content", "sounds/"},
    {"sounds/chime.wav", "not a folder of the game's content", "sounds/"},
    {"pictures/place4.png", nullptr},
    {"pictures/place4.cfg", nullptr},
    {"pictures/girl2.png", nullptr},
    {"pictures/place5.png", "not a picture of the game; pictures are "
                            "NAME.png, each with an optional NAME.cfg, "
                            "NAME one of title, border1-4, blank, "
                            "place1-4, lady0-2, guy0-2, man0-2, bos0-2, "
                            "girl0-2"},
    {"pictures/lady3.cfg", "not a picture of the game"},
    {"pictures/title.jpg", "not a picture of the game"},
    {"desktop/deportment.desktop", nullptr},
    {"desktop/deportment-64.png", nullptr},
    {"desktop/icons/64/deportment.png", nullptr},
    {"questions/.et3.txt.swp", nullptr},
    {".cache/notes", nullptr},
};

TEST(PackFolder, RefusesEveryFileItDoesNotKnowByName)
{
    std::map<std::string, std::string> texts;
    for (const NAME_CASE &c : NAME_CASES)
    {
        texts[c.file] = "";
    }
    // The sources taken are read as well; an empty one is refused for
    // what it holds, not for its name.
    texts["questions/et0.txt"] = questions_source(question_counts[0]);
    std::string dir = source_folder(texts);
    PACK_FILES files;
    PACK_LOG log = {};
    EXPECT_EQ(pack_folder(dir, files, log), -1);
    std::string all;
    for (const std::string &e : log.errors)
    {
        all += e + "\n";
    }
    for (const NAME_CASE &c : NAME_CASES)
    {
        SCOPED_TRACE(c.file);
        std::string file = dir + "/" + c.file + ": ";
        std::string line = dir + "/" + (c.refused ? c.refused : c.file) + ": ";
        size_t at = all.find(line);
        if (!c.refusal)
        {
            EXPECT_EQ(all.find(line + "not a"), std::string::npos) << all;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << all;
        EXPECT_EQ(all.compare(at + line.size(), strlen(c.refusal), c.refusal),
                  0)
            << all;
        // Named once, whatever a refused folder holds.
        EXPECT_EQ(all.find(line, at + 1), std::string::npos) << all;
        if (c.refused)
        {
            EXPECT_EQ(all.find(file), std::string::npos) << all;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(PackFolder, NotesThePicturesThatAreMissing)
{
    // A side file alone is no picture.
    std::string dir = source_folder({{"pictures/place2.png", ""},
                                     {"pictures/title.png", ""},
                                     {"pictures/lady0.cfg", "figure: yes\n"},
                                     {"pictures/girl2.png", ""}});
    PACK_FILES files;
    PACK_LOG log = {};
    ASSERT_EQ(pack_folder(dir, files, log), 1);
    EXPECT_EQ(pack_ranges(log.missing_pictures),
              "border1-4, blank, place1, place3-4, lady0-2, guy0-2, man0-2, "
              "bos0-2, girl0-1");
    std::filesystem::remove_all(dir);
}

TEST(PackRanges, GivesRunsOfNumberedNamesAsRanges)
{
    struct
    {
        std::vector<std::string> names;
        const char *out;
    } cases[] = {
        {{}, ""},
        {{"remarks.txt"}, "remarks.txt"},
        {{"questions/et17.txt", "questions/et18.txt", "questions/et19.txt",
          "careers/career4.txt", "careers/career5.txt", "remarks.txt"},
         "questions/et17-19.txt, careers/career4-5.txt, remarks.txt"},
        {{"questions/et3.txt", "questions/et5.txt"},
         "questions/et3.txt, questions/et5.txt"},
        {{"et9.txt", "et10.txt", "et11.qas"}, "et9-10.txt, et11.qas"},
        {{"title", "border1", "border2", "blank"}, "title, border1-2, blank"},
        {{"guy2", "man0", "man1"}, "guy2, man0-1"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(pack_ranges(c.names), c.out);
    }
}

static std::vector<uint8_t> bytes_of(size_t n)
{
    return std::vector<uint8_t>(n, 'x');
}

TEST(PackSummary, SaysWhatIsMissingAndWhatIsFullest)
{
    PACK_FILES files = {{"et0.qas", bytes_of(QUESTION_TEXT_CAPACITY / 2)},
                        {"et.das", bytes_of(REMARKS_CAPACITY)},
                        {"car0.ap", bytes_of(APPOINTMENT_CAPACITY / 2)},
                        {"id0.qax", bytes_of(BOSS_INDEX_CAPACITY / 4)}};
    PACK_LOG none = {};
    PACK_LOG some = {};
    some.stand_in_names = {"questions/et5.txt", "questions/et6.txt",
                           "remarks.txt"};
    some.missing_pictures = {"place1", "place2", "guy0"};
    struct
    {
        const char *name;
        const PACK_LOG *log;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing missing",
         &none,
         {"content: 0 of 46 sources and 0 of 25 pictures are stand-ins",
          "  fullest: et.das 100%, car0.ap 50%, et0.qas 50%",
          "  details: pack check data"}},
        {"some missing",
         &some,
         {"content: 3 of 46 sources and 3 of 25 pictures are stand-ins",
          "  sources missing: questions/et5-6.txt, remarks.txt",
          "  pictures missing: place1-2, guy0",
          "  fullest: et.das 100%, car0.ap 50%, et0.qas 50%",
          "  details: pack check data"}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pack_summary(files, *c.log, "pack check data"), c.lines);
    }
}

// Runs a command; out holds what it printed on both streams. Returns its
// exit code.
static int run(const std::string &command, std::string &out)
{
    std::string path = std::filesystem::temp_directory_path() /
                       ("deportment-pack-run-" + std::to_string(getpid()));
    int status = system((command + " > '" + path + "' 2>&1").c_str());
    std::vector<uint8_t> bytes = read_file(path);
    out.assign(bytes.begin(), bytes.end());
    std::filesystem::remove(path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PackProgram, BuildSaysLittleAndNamesTheCommandForTheDetails)
{
    std::string dir = source_folder(
        {{"questions/et3.txt", questions_source(question_counts[3])},
         {"pictures/place2.png", ""}});
    std::string game = dir + ".game";
    std::string out;
    ASSERT_EQ(run(std::string("'") + DEPORTMENT_PACK + "' build '" + dir +
                      "' '" + game + "'",
                  out),
              0)
        << out;
    EXPECT_TRUE(std::filesystem::exists(game + "/et3.qas"));
    std::filesystem::remove_all(game);
    EXPECT_EQ(out.rfind("content: 45 of 46 sources and 24 of 25 pictures "
                        "are stand-ins\n",
                        0),
              0u)
        << out;
    EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 5) << out;
    std::string mark = "  details: ";
    size_t at = out.find(mark);
    ASSERT_NE(at, std::string::npos) << out;
    std::string details = out.substr(at + mark.size());
    details.erase(details.find('\n'));

    // The details: the summary again, how full every file is, and each
    // stand-in by name.
    ASSERT_EQ(run("cd / && " + details, out), 0) << details << "\n" << out;
    EXPECT_EQ(out.rfind("content: 45 of 46 sources and 24 of 25 pictures "
                        "are stand-ins\n",
                        0),
              0u)
        << out;
    EXPECT_EQ(out.find("details:"), std::string::npos) << out;
    for (const char *line :
         {"et3.qas ", "et36.qas ", "car7.ap ", "  questions/et0.txt\n",
          "  remarks.txt\n", "  careers/career7.txt\n",
          "  pictures/place1.png\n", "  pictures/girl2.png\n"})
    {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    EXPECT_EQ(out.find("questions/et3.txt"), std::string::npos) << out;
    EXPECT_EQ(out.find("place2"), std::string::npos) << out;

    // Quiet, it builds the same and says nothing.
    ASSERT_EQ(run(std::string("'") + DEPORTMENT_PACK + "' build --quiet '" +
                      dir + "' '" + game + "'",
                  out),
              0)
        << out;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::exists(game + "/et3.qas"));
    std::filesystem::remove_all(game);
    std::filesystem::remove_all(dir);
}

TEST(PackCareer, BuildsTextsIndexAndAppointments)
{
    PACK_FILES files;
    PACK_LOG log = {};
    ASSERT_EQ(pack_career(3, nullptr, files, log), 1);
    EXPECT_EQ(log.stand_in_names.size(), 1u);
    ASSERT_EQ(files["id3.qax"].size(), 40u);
    VIEW texts, ap;
    view(texts, files["id3.qas"], CAREER_TEXT_CAPACITY);
    view(ap, files["car3.ap"], APPOINTMENT_CAPACITY);
    EXPECT_EQ(game_item(texts, 8, 0), "Stand-in tip 8.");
    const uint8_t *last = &files["id3.qax"][35];
    EXPECT_EQ(game_item(texts, last[1], 0),
              "Stand-in boss question 8: pick Right.");
    EXPECT_EQ(game_item(texts, last[2], 0), "Right (stand-in)");
    EXPECT_EQ(game_item(ap, APPOINTMENT_ITEM + 11, 0),
              "Stand-in\nappointment 12.");
    EXPECT_EQ(game_item(ap, STEP_ITEM + 5, 0), "Stand-in career step 5!");
    EXPECT_EQ(game_item(ap, INVITATION_ITEM + 9, 0),
              "Stand-in invitation: type yes.");
    EXPECT_EQ(game_item(ap, INVITATION_KEYWORD_ITEM + 3, 0), "yes");
    EXPECT_EQ(game_item(ap, 18, 0), "");
}

// The appointment file by its items: appointments 1-12, career steps
// 13-17, the invitations of months 3-9 at 19-25 and their keywords at
// 27-33; items 18 and 26 are empty.
TEST(PackCareer, AppointmentFileHoldsEachTextAtItsItem)
{
    std::string text = "career: Banker\n";
    for (int k = 1; k <= 8; k++)
    {
        text += "\ntip: Tip " + std::to_string(k) + ".\n";
    }
    for (int k = 1; k <= 8; k++)
    {
        text += "\nboss: Boss " + std::to_string(k) +
                "?\nright: Yes\nwrong: No\nwrong: Maybe\n";
    }
    for (int m = 0; m < 12; m++)
    {
        text += "\nappointment: Month " + std::to_string(m) + "\n";
    }
    for (int s = 1; s <= 5; s++)
    {
        text += "\nstep: Step " + std::to_string(s) + "\n";
    }
    for (int m = 3; m <= 9; m++)
    {
        text += "\ninvitation: Invitation " + std::to_string(m) +
                "\nkeyword: word" + std::to_string(m) + "\n";
    }
    PACK_SOURCE s;
    PACK_LOG log = {};
    ASSERT_EQ(pack_parse("c.txt", text, s, log), 1);
    PACK_FILES files;
    ASSERT_EQ(pack_career(2, &s, files, log), 1) << log.errors[0];
    VIEW ap;
    view(ap, files["car2.ap"], APPOINTMENT_CAPACITY);
    static const struct
    {
        int item;
        const char *text;
    } CASES[] = {
        {0, "Banker"},        {1, "Month 0"},       {12, "Month 11"},
        {13, "Step 1"},       {17, "Step 5"},       {18, ""},
        {19, "Invitation 3"}, {25, "Invitation 9"}, {26, ""},
        {27, "word3"},        {33, "word9"},
    };
    for (const auto &c : CASES)
    {
        EXPECT_EQ(game_item(ap, c.item, 0), c.text) << c.item;
    }
    EXPECT_EQ(std::count(files["car2.ap"].begin(), files["car2.ap"].end(), '~'),
              34);
    // And back: the same texts in the same order.
    std::map<std::string, std::string> sources;
    pack_reverse(files, sources, log);
    EXPECT_NE(sources["careers/career2.txt"].find(
                  "appointment: Month 11\n\nstep: Step 1\n"),
              std::string::npos);
    EXPECT_NE(sources["careers/career2.txt"].find(
                  "invitation: Invitation 9\nkeyword: word9\n"),
              std::string::npos);
}

TEST(PackCareer, RefusesWrongCountsAndLongTexts)
{
    std::string text = "career: Banker\n\ntip: " + std::string(120, 'x') +
                       "\n\nappointment: " + std::string(20, 'y') + " " +
                       std::string(20, 'z') + " " + std::string(20, 'w') + "\n";
    PACK_SOURCE s;
    PACK_LOG log = {};
    ASSERT_EQ(pack_parse("c.txt", text, s, log), 1);
    PACK_FILES files;
    EXPECT_EQ(pack_career(0, &s, files, log), -1);
    std::string all;
    for (const std::string &e : log.errors)
    {
        all += e + "\n";
    }
    EXPECT_NE(all.find("c.txt:3: tip:"), std::string::npos) << all;
    EXPECT_NE(all.find("c.txt:5: appointment:"), std::string::npos) << all;
    EXPECT_NE(all.find("1 tips; a career has 8"), std::string::npos);
    EXPECT_NE(all.find("0 boss questions"), std::string::npos);
}

// Each kind of remark at the items the game reads it from: remarks by
// number from the start, announcements past the '|'.
TEST(PackRemarks, EachTextStandsWhereTheGameLooksItUp)
{
    std::string text;
    for (const char *kind : {"wrong", "right", "almost", "streak"})
    {
        int count = kind[0] == 'a' || kind[0] == 's' ? 3 : 5;
        for (int i = 1; i <= count; i++)
        {
            text += std::string(kind) + ": " + kind + " " + std::to_string(i) +
                    "\n";
        }
    }
    text += "before-tip: tip\nboss-wrong: boss wrong\nbefore-boss: boss\n"
            "before-invitation: invitation\n";
    PACK_SOURCE s;
    PACK_LOG log = {};
    ASSERT_EQ(pack_parse("remarks.txt", text, s, log), 1);
    PACK_FILES files;
    ASSERT_EQ(pack_remarks(&s, files, log), 1) << log.errors[0];
    const std::vector<uint8_t> &das = files["et.das"];
    memcpy(remarks_file.bytes, das.data(), das.size());
    remarks_file.count = (int16_t)das.size();
    static const struct
    {
        const char *(*look_up)(int n);
        int n;
        const char *text;
    } CASES[] = {
        {remark, 1, "wrong 1"},     {remark, 5, "wrong 5"},
        {remark, 6, "right 1"},     {remark, 10, "right 5"},
        {remark, 11, "almost 1"},   {remark, 13, "almost 3"},
        {remark, 14, "streak 1"},   {remark, 16, "streak 3"},
        {announcement, 17, "tip"},  {announcement, 18, "boss wrong"},
        {announcement, 19, "boss"}, {announcement, 20, "invitation"},
    };
    for (const auto &c : CASES)
    {
        char got[TEXT_SIZE];
        copy_item(got, sizeof got, c.look_up(c.n));
        EXPECT_STREQ(got, c.text) << c.n;
    }
    // The game's names for them.
    EXPECT_STREQ(remark(REPEAT_WRONG_REMARK), remark(15));
    EXPECT_STREQ(announcement(TIP_ANNOUNCEMENT), announcement(17));
    EXPECT_STREQ(announcement(INVITATION_ANNOUNCEMENT), announcement(20));
    EXPECT_EQ(std::count(das.begin(), das.end(), '~'), REMARK_ITEMS + 1);
    remarks_file.count = 0;

    // And back: the same source, kind by kind.
    std::map<std::string, std::string> sources;
    files["et.das"] = das;
    pack_reverse(files, sources, log);
    std::string back = sources["remarks.txt"];
    back.erase(std::remove(back.begin(), back.end(), '\n'), back.end());
    std::string want = text;
    want.erase(std::remove(want.begin(), want.end(), '\n'), want.end());
    EXPECT_EQ(back, want);
}

TEST(PackRemarks, TheRealRemarksFitAndBeginWithTheMark)
{
    PACK_FILES files;
    PACK_LOG log = {};
    ASSERT_EQ(pack_folder(DEPORTMENT_DATA, files, log), 1);
    const std::vector<uint8_t> &das = files["et.das"];
    ASSERT_LE(das.size(), (size_t)REMARKS_CAPACITY);
    EXPECT_EQ(das[0], '|');
    EXPECT_EQ(std::count(das.begin(), das.end(), '~'), 21);
}

// Whether a question or boss question asks something: it ends as a
// question ("?"), or as a sentence the answers complete (":" or "..."),
// or one of its sentences tells the player to type ("Type it.", "Thank
// him in Urdu: type the word."). A closing quote does not end it.
static int stem_asks(const std::string &stem)
{
    std::string s = stem;
    while (!s.empty() && (s.back() == ' ' || s.back() == '"'))
    {
        s.pop_back();
    }
    if (s.empty())
    {
        return 0;
    }
    if (s.back() == '?' || s.back() == ':' ||
        (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0))
    {
        return 1;
    }
    // "Type" with a capital opens a sentence; after a colon it may not.
    return s.rfind("Type ", 0) == 0 || s.find(" Type ") != std::string::npos ||
           s.find(": type ") != std::string::npos;
}

TEST(PackContent, EveryQuestionAsksSomething)
{
    // The rule: the forms a question takes, and a scene with no question.
    static const struct
    {
        const char *stem;
        int asks;
    } CASES[] = {
        {"A visitor is shown in. What do you do?", 1},
        {"Your host pours tea. You say:", 1},
        {"A card goes round the office. You add...", 1},
        {"Your host has been kind. Type the word for \"thank you.\"", 1},
        {"Your host pours tea. Thank him in Urdu: type the word.", 1},
        {"Type the formal word for \"you.\"", 1},
        {"Finish: \"Good morning, ___ Alvarez.\" Type the title.", 1},
        {"Your fork falls to the floor at a restaurant.", 0},
        {"A coworker hums all day. It is driving you to distraction.", 0},
        {"You type a long e-mail to a client.", 0},
    };
    for (const auto &c : CASES)
    {
        EXPECT_EQ(stem_asks(c.stem), c.asks) << c.stem;
    }

    // The real content: every question of every file, every boss question.
    std::vector<std::string> paths;
    for (int f = 0; f < 37; f++)
    {
        paths.push_back("questions/et" + std::to_string(f) + ".txt");
    }
    for (int c = 0; c < 8; c++)
    {
        paths.push_back("careers/career" + std::to_string(c) + ".txt");
    }
    std::string silent;
    int stems = 0;
    for (const std::string &path : paths)
    {
        std::vector<uint8_t> bytes =
            read_file(std::string(DEPORTMENT_DATA) + "/" + path);
        PACK_SOURCE s;
        PACK_LOG log = {};
        ASSERT_EQ(
            pack_parse(path, std::string(bytes.begin(), bytes.end()), s, log),
            1)
            << path;
        for (const PACK_RECORD &r : s.records)
        {
            for (const PACK_FIELD &f : r.fields)
            {
                if (f.key != "question" && f.key != "boss")
                {
                    continue;
                }
                stems++;
                if (!stem_asks(f.text))
                {
                    silent += path + ":" + std::to_string(f.line) + ": " +
                              f.text + "\n";
                }
            }
        }
    }
    EXPECT_GT(stems, 700);
    EXPECT_EQ(silent, "") << "these set a scene and ask nothing";
}
