// pack.cpp -- the content compiler and its way back.

#include "tools/pack/pack.h"
#include "media/figure.h"
#include "media/sqz.h"
#include "questions/data.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

// Compiles the plain text sources of the game's content into its data files, and turns such files
// back into sources. Source text goes through pack_parse into records of keyed fields; the
// builders check each record's shape, lay its texts out for their screen boxes, and join them as
// numbered items closed by '~'. Faults in a source are gathered in the shared PACK_LOG instead of
// stopping the run, and a builder stores its files only if it added no error. The question
// builders leave their index records under temporary names, so pack_indexes has to run after them.
// The way back reads the packed bytes by the same item numbers and writes a text as a sentence
// only if wrapping restores its lines.
const PACK_BOX BOX_QUESTION_WIDE = {"wide question box", 38, 38, 9,
                                    TEXT_SIZE - 1};
// Used when a question has a scene other than 0. The last number in each box is one less than the
// buffer size, which leaves a place for the closing zero of a C string.
const PACK_BOX BOX_QUESTION_NARROW = {"narrow question box", 15, 15, 9,
                                      TEXT_SIZE - 1};
const PACK_BOX BOX_ANSWER = {"answer box", 27, 27, 9, TEXT_SIZE - 1};
const PACK_BOX BOX_MESSAGE = {"message line", 39, 39, 1, TEXT_SIZE - 1};
// Tips and invitations have the same columns and lines as a wide question. They need boxes of
// their own only because their character limits follow different buffers.
const PACK_BOX BOX_TIP = {"question box", 38, 38, 9, TIP_SIZE - 1};
const PACK_BOX BOX_INVITATION = {"question box", 38, 38, 9,
                                 INVITATION_SIZE - 1};
const PACK_BOX BOX_ANNOUNCEMENT = {"announcement box", 38, 38, 9,
                                   TEXT_SIZE - 1};
// The appointment is written from column 2 of the page's sixth line; the
// page has room below it for four lines.
const PACK_BOX BOX_APPOINTMENT = {"appointments page", 21, 19, 4,
                                  APPOINTMENT_SIZE - 1};

// A typed answer holds 25 characters, so a longer keyword is never typed.
constexpr int KEYWORD_MAX = 25;

static std::string where(const std::string &path, int line)
{
    return path + ":" + std::to_string(line) + ": ";
}

// Only records the message and returns, so the caller carries on and one run can report many
// faults. Whether a step failed is found by comparing log.errors.size() with its value at the
// start of that step.
static void refuse(PACK_LOG &log, const std::string &path, int line,
                   const std::string &message)
{
    log.errors.push_back(where(path, line) + message);
}

// ---- sources ----

static int is_blank(const std::string &s)
{
    // The carriage return counts as blank because read_text reads in binary, so a file with CRLF
    // line ends still has '\r' at the end of each line here.
    return s.find_first_not_of(" \t\r") == std::string::npos;
}

static std::string trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
    {
        return "";
    }
    // Some character outside the set was found above, so this search cannot fail and b is at least
    // a.
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Turns the escapes of a source text into characters: \n a line break,
// \\ a backslash. Returns 1, or -1 with a message.
static int unescape(const std::string &raw, std::string &text,
                    std::string &message)
{
    text.clear();
    for (size_t i = 0; i < raw.size(); i++)
    {
        // The unsigned type matters: a plain char may be negative for bytes above 0x7F, which
        // would give a wrong comparison and a wrong number in the message. Raw tabs inside a text
        // are refused here too, as they lie below 0x20.
        unsigned char c = (unsigned char)raw[i];
        if (c < 0x20 || c > 0x7E)
        {
            char buf[64];
            snprintf(buf, sizeof buf, "character 0x%02X is not in the font "
                                      "(ASCII 0x20-0x7E only)", c);
            message = buf;
            return -1;
        }
        // Escapes are read from left to right and both of their characters are consumed. Two
        // backslashes followed by the letter n therefore give one backslash and an n, not a line
        // break. A lone backslash at the end of the text is refused.
        if (c == '\\')
        {
            if (i + 1 < raw.size() && raw[i + 1] == 'n')
            {
                text += '\n';
                i++;
                continue;
            }
            if (i + 1 < raw.size() && raw[i + 1] == '\\')
            {
                text += '\\';
                i++;
                continue;
            }
            message = "a backslash starts \\n (a line break) or \\\\ only";
            return -1;
        }
        // A separator inside a text would end its item early and shift the number of every item
        // after it, while the index records would still name the old numbers.
        if (c == ITEM_SEP)
        {
            message = "'~' separates the items of a file and cannot stand "
                      "in a text";
            return -1;
        }
        text += (char)c;
    }
    return 1;
}

// Works in two passes: the first splits lines into records and collects each field's raw text, the
// second decodes the escapes. Faulty lines are skipped after a message, so source can be partly
// filled when the result is -1.
int pack_parse(const std::string &path, const std::string &text,
               PACK_SOURCE &source, PACK_LOG &log)
{
    source.path = path;
    source.records.clear();
    // The log may already hold errors from other sources. The count at entry lets the result speak
    // for this source alone.
    size_t errors = log.errors.size();
    std::vector<std::string> raws; // raw text of each field, in order
    std::vector<PACK_FIELD *> fields;
    int in_record = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        number++;
        // A comment line leaves in_record as it was, so it may stand between a field and its
        // continuation. Only a '#' in the first column counts; after an indent it is ordinary
        // text.
        if (!line.empty() && line[0] == '#')
        {
            continue;
        }
        // This test comes before the one for indentation, so a line of spaces alone ends the
        // record and is not taken as a continuation.
        if (is_blank(line))
        {
            in_record = 0;
            continue;
        }
        if (line[0] == ' ' || line[0] == '\t')
        {
            if (!in_record)
            {
                refuse(log, path, number, "an indented line continues a "
                                          "field, but no field is open");
                continue;
            }
            // in_record is set only where a field is pushed in the same pass of the loop, so raws
            // has an entry whenever this line is reached.
            std::string &raw = raws.back();
            // A line broken by hand needs no joining space.
            int broken = raw.size() >= 2 && raw.compare(raw.size() - 2, 2,
                                                        "\\n") == 0;
            raw += (broken ? "" : " ") + trim(line);
            continue;
        }
        // Only the first colon splits the line, so the text itself may contain more of them. A
        // line with no colon gets an empty key and is refused below.
        size_t colon = line.find(':');
        std::string key = colon == std::string::npos
                              ? ""
                              : line.substr(0, colon);
        if (key.empty() ||
            key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") !=
                std::string::npos)
        {
            refuse(log, path, number, "expected 'key: text'");
            continue;
        }
        if (!in_record)
        {
            // A record is made only when its first field is at hand, and takes that field's line
            // number. No parsed record is therefore empty, which pack_career relies on when it
            // reads fields[0].
            source.records.push_back(PACK_RECORD{{}, number});
            in_record = 1;
        }
        source.records.back().fields.push_back(
            PACK_FIELD{key, "", number});
        raws.push_back(trim(line.substr(colon + 1)));
    }
    // Texts are decoded once all fields are whole.
    size_t k = 0;
    // raws has one entry per field, pushed in the same order as the fields, so a single counter
    // running over all records pairs them up. A message names the line where the field starts,
    // even if the bad character stands on a continuation line.
    for (PACK_RECORD &r : source.records)
    {
        for (PACK_FIELD &f : r.fields)
        {
            std::string message;
            if (unescape(raws[k++], f.text, message) < 0)
            {
                refuse(log, path, f.line, message);
            }
        }
    }
    return log.errors.size() == errors ? 1 : -1;
}

// ---- texts ----

static std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;)
    {
        size_t nl = text.find('\n', start);
        // On the last line nl is npos, and npos - start is still at least the length that remains,
        // so substr takes the rest. A text that ends in a line break gives an empty last line:
        // "a\n" becomes "a" and "".
        lines.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos)
        {
            return lines;
        }
        start = nl + 1;
    }
}

// Gives the text with '\n' at each line end as the box will show it, or -1 and a message. out is
// written only after the width and line checks, though a text with too many characters has already
// replaced it when -1 is returned.
int pack_lay_out(const std::string &text, const PACK_BOX &box,
                 std::string &out, std::string &message)
{
    if (text.empty())
    {
        message = "the text is empty";
        return -1;
    }
    std::vector<std::string> lines;
    // One line break anywhere means the author has laid out the whole text by hand. Its lines are
    // then checked for width but never wrapped again, and empty lines and repeated spaces are
    // kept.
    if (text.find('\n') != std::string::npos)
    {
        lines = split_lines(text);
        for (size_t i = 0; i < lines.size(); i++)
        {
            int width = i == 0 ? box.first_width : box.width;
            if ((int)lines[i].size() > width)
            {
                message = "line " + std::to_string(i + 1) + " has " +
                          std::to_string(lines[i].size()) +
                          " characters; the " + box.name + " holds " +
                          std::to_string(width);
                return -1;
            }
        }
    }
    else
    {
        // Reading word by word drops leading and trailing spaces and turns runs of spaces into
        // one. An author who needs exact spacing has to break the text by hand.
        std::istringstream words(text);
        std::string word;
        std::string line;
        while (words >> word)
        {
            // lines holds finished lines only, so it stays empty while the first line is being
            // filled; that is how the first line gets its own width.
            int width = lines.empty() ? box.first_width : box.width;
            if ((int)word.size() > width)
            {
                message = "the word '" + word + "' is wider than the " +
                          box.name + " (" + std::to_string(width) +
                          " columns)";
                return -1;
            }
            if (line.empty())
            {
                line = word;
            }
            else if ((int)(line.size() + 1 + word.size()) <= width)
            {
                // The 1 in the test counts the joining space. In the 27-column answer box a line
                // of 20 characters takes a word of 6, as 20 + 1 + 6 = 27, but a word of 7 starts
                // the next line.
                line += " " + word;
            }
            else
            {
                lines.push_back(line);
                line = word;
            }
        }
        // The loop stores a line only when the next word does not fit, so the last line is still
        // waiting here.
        lines.push_back(line);
    }
    if ((int)lines.size() > box.max_lines)
    {
        message = std::to_string(lines.size()) + " lines; the " + box.name +
                  " shows at most " + std::to_string(box.max_lines);
        return -1;
    }
    out.clear();
    for (size_t i = 0; i < lines.size(); i++)
    {
        out += (i ? "\n" : "") + lines[i];
    }
    // The line breaks added above count too, since each takes a byte in the buffer. Three lines of
    // 10 characters make 32, not 30.
    if ((int)out.size() > box.max_chars)
    {
        message = std::to_string(out.size()) + " characters; its buffer "
                  "holds " + std::to_string(box.max_chars);
        return -1;
    }
    return 1;
}

// A keyword is matched against typed text whose capitals (0x41-0x5E) are
// lowered first, so none of those characters can match in a keyword.
static int check_keyword(const std::string &text, std::string &message)
{
    // Counts the decoded characters. An empty keyword is refused along with one too long to be
    // typed.
    if (text.empty() || (int)text.size() > KEYWORD_MAX)
    {
        message = "a keyword has 1 to " + std::to_string(KEYWORD_MAX) +
                  " characters, the most a typed answer holds";
        return -1;
    }
    for (char c : text)
    {
        // The range goes past 'Z' (0x5A) and so also takes in '[', the backslash, ']' and '^'. The
        // underscore at 0x5F is allowed. As no keyword holds a backslash, the way back can write
        // keywords without escaping them.
        if (c >= 0x41 && c <= 0x5E)
        {
            message = std::string("'") + c + "' in a keyword: typed "
                      "answers are compared in lower case, so write "
                      "keywords in lower case";
            return -1;
        }
        if (c == '\n')
        {
            message = "a keyword is one line";
            return -1;
        }
    }
    return 1;
}

// Shortens a text by folding a space and the character after it into one byte with the high bit
// set. "a b" is 61 20 62 and becomes 61 E2. The scheme is unambiguous because unescape lets no
// byte above 0x7E into a source text.
std::string pack_spaces(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++)
    {
        // At the end of the text next is 0, which is outside both ranges, so a last space is kept
        // as it is. A space followed by another space is folded as well, into 0xA0.
        unsigned char next = i + 1 < text.size() ? text[i + 1] : 0;
        // Not before '~', which would then no longer separate items.
        if (text[i] == ' ' && ((next >= 0x20 && next <= 0x7D) ||
                               next == '\n'))
        {
            out += (char)(0x80 | next);
            // The next character is already inside the byte just written, so it must be skipped.
            // In "a  b" the two spaces become 0xA0 and the b then follows unchanged.
            i++;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

// The spelling of a text that tells duplicates apart: lower case, single
// spaces, no line breaks.
static std::string plain(const std::string &text)
{
    // The result is used for comparison only and is never stored in a file. "Is it\nRaining? "
    // becomes "is it raining?", so texts that differ only in capitals or wrapping count as the
    // same.
    std::string out;
    for (char c : text)
    {
        char d = c == '\n' ? ' ' : c;
        if (d >= 'A' && d <= 'Z')
        {
            d = (char)(d + 32);
        }
        if (d == ' ' && (out.empty() || out.back() == ' '))
        {
            continue;
        }
        out += d;
    }
    while (!out.empty() && out.back() == ' ')
    {
        out.pop_back();
    }
    return out;
}

// ---- records ----

// The fields of a record by key, for records of a known shape.
struct SHAPE
{
    // The shape holds pointers into the record and copies nothing, so the record must outlive it
    // and its fields must not be added to or moved meanwhile.
    const PACK_RECORD *record;
    std::map<std::string, std::vector<const PACK_FIELD *>> by_key;
};

static SHAPE shape_of(const PACK_RECORD &r)
{
    SHAPE s;
    s.record = &r;
    for (const PACK_FIELD &f : r.fields)
    {
        // Fields with the same key stay in source order, so the first and second 'wrong' answers
        // are by_key["wrong"][0] and [1].
        s.by_key[f.key].push_back(&f);
    }
    return s;
}

// Checks that a record has exactly the fields wanted (key and count; a
// count of 0 makes a field optional).
static int expect_fields(const SHAPE &s, const std::string &path,
                         const std::map<std::string, int> &wanted,
                         PACK_LOG &log)
{
    // Callers index by_key without further checks once this returns 1, so each key they read must
    // be in wanted with a count of at least 1, or be tested for first as 'scene' is. All faults of
    // the record are reported, not just the first.
    int ok = 1;
    for (const auto &[key, fields] : s.by_key)
    {
        // With a wanted count of 0 a field may be absent or appear once; a second one is refused
        // with a message that asks for 1.
        auto w = wanted.find(key);
        if (w == wanted.end())
        {
            refuse(log, path, fields[0]->line, "'" + key + "' does not "
                   "belong in this record");
            ok = 0;
        }
        else if ((int)fields.size() != w->second &&
                 !(w->second == 0 && fields.size() == 1))
        {
            refuse(log, path, fields[0]->line,
                   "this record needs " +
                       std::to_string(w->second ? w->second : 1) + " '" +
                       key + "' field" + (w->second > 1 ? "s" : "") +
                       ", not " + std::to_string(fields.size()));
            ok = 0;
        }
    }
    // The loop above sees only keys that are present, so missing ones need a pass over wanted.
    // Having no line of their own, they are reported at the start of the record.
    for (const auto &[key, count] : wanted)
    {
        if (count > 0 && s.by_key.find(key) == s.by_key.end())
        {
            refuse(log, path, s.record->line, "the record has no '" + key +
                   "' field");
            ok = 0;
        }
    }
    return ok;
}

// Lays out a field's text for its box; "" after logging a refusal.
static std::string fit(const PACK_FIELD &f, const PACK_BOX &box,
                       const std::string &path, PACK_LOG &log)
{
    // An empty string on failure lets the builder go on and check the other texts with the item
    // numbers unchanged. It does not reach a file, because the logged error makes the builder
    // return -1.
    std::string out, message;
    if (pack_lay_out(f.text, box, out, message) < 0)
    {
        refuse(log, path, f.line, f.key + ": " + message);
        return "";
    }
    return out;
}

static std::string keyword(const PACK_FIELD &f, const std::string &path,
                           PACK_LOG &log)
{
    std::string message;
    if (check_keyword(f.text, message) < 0)
    {
        refuse(log, path, f.line, message);
        return "";
    }
    return f.text;
}

// Three answers, none the same as another.
static void expect_distinct(const std::vector<const PACK_FIELD *> &answers,
                            const std::string &path, PACK_LOG &log)
{
    // Compares each pair once and reports the later answer, pointing back to the earlier one. The
    // comparison goes through plain, so "Yes" and "yes" clash.
    for (size_t i = 0; i < answers.size(); i++)
    {
        for (size_t j = 0; j < i; j++)
        {
            if (plain(answers[i]->text) == plain(answers[j]->text))
            {
                refuse(log, path, answers[i]->line,
                       "the same answer as on line " +
                           std::to_string(answers[j]->line));
            }
        }
    }
}

// Items joined into a file: item 0 first, every item closed by '~'.
static std::vector<uint8_t> join_items(const std::vector<std::string> &items,
                                       int packed)
{
    // An item's number is its place in the list, and an empty item still takes up a '~'. Only
    // question files are joined with packed set; career and remark files keep their spaces.
    std::vector<uint8_t> bytes;
    for (const std::string &item : items)
    {
        // Each item is packed before its separator is added, so a space at the end of an item
        // cannot be folded together with the '~'.
        std::string text = packed ? pack_spaces(item) : item;
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(ITEM_SEP);
    }
    return bytes;
}

static int check_size(const std::string &name, size_t size, int capacity,
                      const std::string &path, PACK_LOG &log)
{
    if ((int)size > capacity)
    {
        refuse(log, path, 1, name + " would be " + std::to_string(size) +
               " bytes, over its capacity of " + std::to_string(capacity));
        return -1;
    }
    return 1;
}

// The title must stand alone in the first record, because the question and career builders start
// reading their content at record 1. With a refused title they still go on, to find the other
// faults of the source.
static std::string title_of(const PACK_SOURCE &source, const char *key,
                            PACK_LOG &log)
{
    if (source.records.empty() || source.records[0].fields.size() != 1 ||
        source.records[0].fields[0].key != key)
    {
        refuse(log, source.path, source.records.empty()
                                     ? 1
                                     : source.records[0].line,
               std::string("the file begins with a record of one '") + key +
                   ":' field");
        return "";
    }
    std::string t = source.records[0].fields[0].text;
    if (t.find('\n') != std::string::npos)
    {
        refuse(log, source.path, source.records[0].line,
               "the title is one line");
    }
    // Read back, a title is an item text and fills at most a text buffer.
    if (t.size() > TEXT_SIZE - 1)
    {
        refuse(log, source.path, source.records[0].line,
               "the title is at most " + std::to_string(TEXT_SIZE - 1) +
                   " characters");
    }
    return t;
}

// ---- stand-ins ----

static void add(PACK_SOURCE &s, const std::vector<PACK_FIELD> &fields)
{
    s.records.push_back(PACK_RECORD{fields, 0});
}

static PACK_SOURCE stand_in_questions(int file)
{
    PACK_SOURCE s;
    s.path = "(stand-in et" + std::to_string(file) + ")";
    add(s, {{"title", "Stand-in questions of file " + std::to_string(file),
             0}});
    // The number of questions follows question_counts, as pack_question_file insists on it. The
    // number inside each text keeps the questions distinct for the duplicate check.
    for (int q = 1; q <= question_counts[file]; q++)
    {
        std::string n = std::to_string(q);
        // Mixes questions with and without a scene and stays within 0-4. Question 3 gets 0 because
        // 3 % 6 is below 4; question 4 gets 4 % 5 = 4; question 11 has 11 % 6 = 5 and gets 11 % 5
        // = 1.
        std::string scene = std::to_string(q % 6 < 4 ? 0 : q % 5);
        if (q % 5 == 0)
        {
            add(s, {{"question", "Stand-in " + n + ": type yes.", 0},
                    {"scene", scene, 0},
                    {"keyword", "yes", 0}});
        }
        else
        {
            add(s, {{"question", "Stand-in " + n + ": pick Right.", 0},
                    {"scene", scene, 0},
                    {"right", "Right (stand-in)", 0},
                    {"wrong", "Wrong (stand-in)", 0},
                    {"wrong", "Also wrong (stand-in)", 0}});
        }
    }
    return s;
}

static PACK_SOURCE stand_in_career(int career)
{
    PACK_SOURCE s;
    std::string c = std::to_string(career);
    s.path = "(stand-in career" + c + ")";
    add(s, {{"career", "Stand-in career " + c, 0}});
    // The counts in this function have to match those pack_career demands: 8 tips, 8 boss
    // questions, one appointment per month, 5 steps, and one invitation for each month of the
    // range, both ends included.
    for (int k = 1; k <= 8; k++)
    {
        add(s, {{"tip", "Stand-in tip " + std::to_string(k) + ".", 0}});
    }
    for (int k = 1; k <= 8; k++)
    {
        add(s, {{"boss", "Stand-in boss question " + std::to_string(k) +
                             ": pick Right.", 0},
                {"right", "Right (stand-in)", 0},
                {"wrong", "Wrong (stand-in)", 0},
                {"wrong", "Also wrong (stand-in)", 0}});
    }
    for (int m = 1; m <= 12; m++)
    {
        add(s, {{"appointment", "Stand-in appointment " +
                                    std::to_string(m) + ".", 0}});
    }
    for (int k = 1; k <= 5; k++)
    {
        add(s, {{"step", "Stand-in career step " + std::to_string(k) + "!",
                 0}});
    }
    for (int m = FIRST_INVITATION_MONTH; m <= LAST_INVITATION_MONTH; m++)
    {
        add(s, {{"invitation", "Stand-in invitation: type yes.", 0},
                {"keyword", "yes", 0}});
    }
    return s;
}

static PACK_SOURCE stand_in_remarks()
{
    PACK_SOURCE s;
    s.path = "(stand-in remarks)";
    std::vector<PACK_FIELD> f;
    for (int n = 1; n <= 20; n++)
    {
        static const char *const KEYS[4] = {"wrong", "right", "almost",
                                            "streak"};
        // Spreads 20 texts over the keys as REMARK_KEYS counts them: 1-5 wrong, 6-10 right, 11-13
        // almost, 14-16 streak. For n = 14 the index is 2 + (14 - 11) / 3 = 3. Numbers 17-20 get
        // one announcement key each below.
        std::string key = n <= 10 ? KEYS[(n - 1) / 5]
                                  : n <= 16 ? KEYS[2 + (n - 11) / 3] : "";
        static const char *const ANNOUNCEMENTS[4] = {
            "before-tip", "boss-wrong", "before-boss", "before-invitation"};
        if (n > 16)
        {
            key = ANNOUNCEMENTS[n - 17];
        }
        f.push_back({key, "Stand-in " + std::to_string(n), 0});
    }
    add(s, f);
    return s;
}

// ---- builders ----

int pack_question_file(int file, const PACK_SOURCE *source,
                       PACK_FILES &files, PACK_LOG &log)
{
    PACK_SOURCE made;
    if (!source)
    {
        made = stand_in_questions(file);
        source = &made;
        log.stand_in_names.push_back("questions/et" + std::to_string(file) +
                                     ".txt");
    }
    const std::string &path = source->path;
    size_t errors = log.errors.size();
    std::vector<std::string> items = {title_of(*source, "title", log)};
    std::vector<uint8_t> records;
    int count = (int)source->records.size() - 1;
    if (count != question_counts[file])
    {
        refuse(log, path, 1, std::to_string(count < 0 ? 0 : count) +
               " questions; file " + std::to_string(file) + " has " +
               std::to_string(question_counts[file]));
    }
    std::map<std::string, int> seen;
    for (size_t i = 1; i < source->records.size(); i++)
    {
        SHAPE s = shape_of(source->records[i]);
        int typed = s.by_key.count("keyword") != 0;
        std::map<std::string, int> wanted = {{"question", 1}, {"scene", 0}};
        if (!typed && !s.by_key.count("right") && !s.by_key.count("wrong"))
        {
            // No answer of either kind: say what each kind takes, not
            // all that a choice question lacks.
            expect_fields(s, path, wanted, log);
            refuse(log, path, s.record->line,
                   "a question needs either 'keyword:' or 'right:' and two "
                   "'wrong:'");
            continue;
        }
        if (typed)
        {
            wanted["keyword"] = 1;
        }
        else
        {
            wanted["right"] = 1;
            wanted["wrong"] = 2;
        }
        if (!expect_fields(s, path, wanted, log))
        {
            continue;
        }
        int scene = 0;
        if (s.by_key.count("scene"))
        {
            const PACK_FIELD &f = *s.by_key["scene"][0];
            if (f.text.size() != 1 || f.text[0] < '0' || f.text[0] > '4')
            {
                refuse(log, path, f.line, "scene is 0 (none) or 1-4");
            }
            else
            {
                scene = f.text[0] - '0';
            }
        }
        const PACK_FIELD &qf = *s.by_key["question"][0];
        std::string question =
            fit(qf, scene ? BOX_QUESTION_NARROW : BOX_QUESTION_WIDE, path,
                log);
        auto dup = seen.find(plain(qf.text));
        if (dup != seen.end())
        {
            refuse(log, path, qf.line, "the same question as on line " +
                   std::to_string(dup->second));
        }
        seen[plain(qf.text)] = qf.line;
        uint8_t record[INDEX_RECORD] = {(uint8_t)scene};
        record[1] = (uint8_t)items.size();
        items.push_back(question);
        if (typed)
        {
            record[2] = TYPED_ANSWER;
            record[3] = (uint8_t)items.size();
            items.push_back(keyword(*s.by_key["keyword"][0], path, log));
        }
        else
        {
            const PACK_FIELD &rf = *s.by_key["right"][0];
            std::vector<const PACK_FIELD *> answers = {
                &rf, s.by_key["wrong"][0], s.by_key["wrong"][1]};
            expect_distinct(answers, path, log);
            std::string right = fit(rf, BOX_ANSWER, path, log);
            std::string wrong1 = fit(*answers[1], BOX_ANSWER, path, log);
            std::string wrong2 = fit(*answers[2], BOX_ANSWER, path, log);
            // Every question takes an even number of items from item 1,
            // so question items are odd and right answers even: none can
            // stand at item 99, which means "typed" in that place.
            record[2] = (uint8_t)items.size();
            items.push_back(right);
            record[3] = (uint8_t)items.size();
            items.push_back(wrong1);
            record[4] = (uint8_t)items.size();
            items.push_back(wrong2);
        }
        records.insert(records.end(), record, record + INDEX_RECORD);
    }
    if (items.size() > MAX_ITEMS + 1)
    {
        refuse(log, path, 1, std::to_string(items.size() - 1) +
               " items; a file numbers at most " +
               std::to_string(MAX_ITEMS));
    }
    std::string name = "et" + std::to_string(file) + ".qas";
    std::vector<uint8_t> bytes = join_items(items, 1);
    check_size(name, bytes.size(), QUESTION_TEXT_CAPACITY, path, log);
    if (log.errors.size() != errors)
    {
        return -1;
    }
    files[name] = bytes;
    files["index:" + std::to_string(file)] = records;
    return 1;
}

// Call it once, after every question file has been built. A question file that failed has no entry
// and is skipped, which moves later records forward, so the indexes are of use only if all the
// files were built.
void pack_indexes(PACK_FILES &files)
{
    std::vector<uint8_t> group[2];
    for (int f = 0; f < QUESTION_FILES; f++)
    {
        auto it = files.find("index:" + std::to_string(f));
        if (it != files.end())
        {
            // Files are taken in rising order and their records appended whole. A question is
            // later found by its place alone, at base(file) + q, so this order is part of the
            // format.
            std::vector<uint8_t> &g = group[f < NATIONAL_FILES ? 0 : 1];
            g.insert(g.end(), it->second.begin(), it->second.end());
            // The temporary entries must go, because capacity_of and the reports treat each name
            // in the map as a real data file.
            files.erase(it);
        }
    }
    files["et0.qax"] = group[0];
    files["et1.qax"] = group[1];
}

int pack_career(int career, const PACK_SOURCE *source, PACK_FILES &files,
                PACK_LOG &log)
{
    PACK_SOURCE made;
    if (!source)
    {
        made = stand_in_career(career);
        source = &made;
        log.stand_in_names.push_back("careers/career" +
                                     std::to_string(career) + ".txt");
    }
    const std::string &path = source->path;
    size_t errors = log.errors.size();
    std::string title = title_of(*source, "career", log);
    std::vector<std::string> tips, appointments, steps, invitations,
        keywords;
    std::vector<std::vector<std::string>> bosses;
    // Keyed by the first field of a record, which decides its kind. A boss question that begins
    // with 'right' is therefore refused, although its remaining fields may come in any order.
    static const std::map<std::string, std::map<std::string, int>> SHAPES = {
        {"tip", {{"tip", 1}}},
        {"boss", {{"boss", 1}, {"right", 1}, {"wrong", 2}}},
        {"appointment", {{"appointment", 1}}},
        {"step", {{"step", 1}}},
        {"invitation", {{"invitation", 1}, {"keyword", 1}}},
    };
    // Kinds may be mixed freely in the source. Only the order within one kind counts: the third
    // appointment record is the third month's, wherever it stands.
    for (size_t i = 1; i < source->records.size(); i++)
    {
        const PACK_RECORD &r = source->records[i];
        auto shape = SHAPES.find(r.fields[0].key);
        if (shape == SHAPES.end())
        {
            refuse(log, path, r.line, "a record here begins with tip, boss, "
                   "appointment, step or invitation");
            continue;
        }
        SHAPE s = shape_of(r);
        if (!expect_fields(s, path, shape->second, log))
        {
            continue;
        }
        const std::string &kind = shape->first;
        if (kind == "tip")
        {
            tips.push_back(fit(r.fields[0], BOX_TIP, path, log));
        }
        else if (kind == "appointment")
        {
            appointments.push_back(fit(r.fields[0], BOX_APPOINTMENT, path,
                                       log));
        }
        else if (kind == "step")
        {
            steps.push_back(fit(r.fields[0], BOX_MESSAGE, path, log));
        }
        else if (kind == "invitation")
        {
            invitations.push_back(fit(*s.by_key["invitation"][0],
                                      BOX_INVITATION, path, log));
            keywords.push_back(keyword(*s.by_key["keyword"][0], path, log));
        }
        else
        {
            std::vector<const PACK_FIELD *> answers = {
                s.by_key["right"][0], s.by_key["wrong"][0],
                s.by_key["wrong"][1]};
            expect_distinct(answers, path, log);
            // The question comes first, then the right answer, then the two wrong ones. The index
            // built below takes its byte order from this list.
            bosses.push_back({fit(*s.by_key["boss"][0], BOX_QUESTION_WIDE,
                                  path, log),
                              fit(*answers[0], BOX_ANSWER, path, log),
                              fit(*answers[1], BOX_ANSWER, path, log),
                              fit(*answers[2], BOX_ANSWER, path, log)});
        }
    }
    // The item numbers of a career are fixed, so each list must have exactly its wanted length.
    // One text too few would shift everything stored after it.
    struct
    {
        const char *what;
        size_t have;
        size_t want;
    } counts[] = {{"tips", tips.size(), 8},
                  {"boss questions", bosses.size(), 8},
                  {"appointments", appointments.size(), MONTHS},
                  {"career steps", steps.size(), 5},
                  {"invitations", invitations.size(),
                   LAST_INVITATION_MONTH - FIRST_INVITATION_MONTH + 1}};
    for (const auto &c : counts)
    {
        if (c.have != c.want)
        {
            refuse(log, path, 1, std::to_string(c.have) + " " + c.what +
                   "; a career has " + std::to_string(c.want));
        }
    }
    // Returns before anything is joined, because the layout below is right only when all the
    // counts are right.
    if (log.errors.size() != errors)
    {
        return -1;
    }

    // Career texts: the tips as items 1-8, then each boss question's four
    // texts; the boss index names them.
    std::vector<std::string> texts = {title};
    texts.insert(texts.end(), tips.begin(), tips.end());
    std::vector<uint8_t> index;
    for (const std::vector<std::string> &b : bosses)
    {
        // Stands where a question record has its scene, so boss records have the same layout.
        // After the title and 8 tips the first boss question gives 0, 9, 10, 11, 12 and the second
        // 0, 13, 14, 15, 16.
        index.push_back(0);
        for (const std::string &t : b)
        {
            index.push_back((uint8_t)texts.size());
            texts.push_back(t);
        }
    }
    // Appointments 1-12, steps 13-17, invitations 19-25 and their
    // keywords 27-33; items 18 and 26 are never read.
    std::vector<std::string> ap = {title};
    ap.insert(ap.end(), appointments.begin(), appointments.end());
    ap.insert(ap.end(), steps.begin(), steps.end());
    // An empty item still writes its '~' and so holds number 18. Without it the invitations would
    // start at 18 instead of 19; the second empty item does the same for the keywords.
    ap.push_back("");
    ap.insert(ap.end(), invitations.begin(), invitations.end());
    ap.push_back("");
    ap.insert(ap.end(), keywords.begin(), keywords.end());

    std::string c = std::to_string(career);
    std::vector<uint8_t> qas = join_items(texts, 0);
    std::vector<uint8_t> apb = join_items(ap, 0);
    check_size("id" + c + ".qas", qas.size(), CAREER_TEXT_CAPACITY, path,
               log);
    check_size("car" + c + ".ap", apb.size(), APPOINTMENT_CAPACITY, path,
               log);
    // Tested again because the sizes are known only after joining. Both are checked before any
    // file is stored, so a career adds its three files together or none at all.
    if (log.errors.size() != errors)
    {
        return -1;
    }
    files["id" + c + ".qas"] = qas;
    files["id" + c + ".qax"] = index;
    files["car" + c + ".ap"] = apb;
    return 1;
}

// The keys of the remarks file, in item order, and how many of each.
static const struct
{
    const char *key;
    // A count of 1 also marks the key as an announcement, here and on the way back, and so decides
    // its box. Giving a remark a single text, or an announcement two, would change how it is laid
    // out and read.
    int count;
} REMARK_KEYS[] = {
    {"wrong", 5},      {"right", 5},      {"almost", 3},
    {"streak", 3},     {"before-tip", 1}, {"boss-wrong", 1},
    {"before-boss", 1}, {"before-invitation", 1},
};

int pack_remarks(const PACK_SOURCE *source, PACK_FILES &files,
                 PACK_LOG &log)
{
    PACK_SOURCE made;
    if (!source)
    {
        made = stand_in_remarks();
        source = &made;
        log.stand_in_names.push_back("remarks.txt");
    }
    const std::string &path = source->path;
    size_t errors = log.errors.size();
    std::map<std::string, std::vector<const PACK_FIELD *>> by_key;
    // Record borders are ignored, so blank lines in the remarks file serve the reader only. What
    // counts is the order of the texts within each key.
    for (const PACK_RECORD &r : source->records)
    {
        for (const PACK_FIELD &f : r.fields)
        {
            by_key[f.key].push_back(&f);
        }
    }
    std::set<std::string> known;
    // The section mark takes place 0, where the other files have their title, so the first remark
    // is item 1.
    std::vector<std::string> items = {"|"};
    for (const auto &k : REMARK_KEYS)
    {
        known.insert(k.key);
        // The lookup adds an empty list when the key is missing. That does no harm in the last
        // loop, which reads fields[0] only for unknown keys, and those were added with at least
        // one field.
        std::vector<const PACK_FIELD *> &fields = by_key[k.key];
        if ((int)fields.size() != k.count)
        {
            refuse(log, path, fields.empty() ? 1 : fields[0]->line,
                   std::to_string(fields.size()) + " '" + k.key +
                       "' texts; the remarks have " +
                       std::to_string(k.count));
            continue;
        }
        // Remarks show on the message line; announcements in their box.
        int announcement = k.count == 1;
        for (const PACK_FIELD *f : fields)
        {
            items.push_back(fit(*f, announcement ? BOX_ANNOUNCEMENT
                                                 : BOX_MESSAGE,
                                path, log));
        }
    }
    for (const auto &[key, fields] : by_key)
    {
        if (!known.count(key))
        {
            refuse(log, path, fields[0]->line, "'" + key + "' is not a "
                   "kind of remark");
        }
    }
    // The file begins with the section mark, so remark n and announcement
    // n are one item: "|~1~2~...~20~".
    std::vector<uint8_t> bytes = join_items(items, 0);
    check_size("et.das", bytes.size(), REMARKS_CAPACITY, path, log);
    if (log.errors.size() != errors)
    {
        return -1;
    }
    files["et.das"] = bytes;
    return 1;
}

static int read_text(const std::string &path, std::string &text)
{
    // Binary mode gives the same bytes on every platform; the parser trims the carriage returns of
    // CRLF files itself.
    std::ifstream f(path, std::ios::binary);
    if (!f)
    {
        return -1;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
    return 1;
}

// Parses the source at path if it exists; 0 when it does not.
static int load_source(const std::string &path, PACK_SOURCE &source,
                       PACK_LOG &log)
{
    // The result has three values: 1 for a parsed source, 0 for none to open, and -1 for one with
    // errors, which are then already in the log.
    std::string text;
    if (read_text(path, text) < 0)
    {
        return 0;
    }
    return pack_parse(path, text, source, log);
}

std::vector<std::string> pack_picture_names()
{
    std::vector<std::string> names(std::begin(picture_names),
                                   std::end(picture_names));
    for (const char *file : figure_sets)
    {
        std::string name = file;
        // Figure sets are listed with an extension, which is dropped so that all names have the
        // same bare form. A name without a dot is kept whole, as substr then gets npos.
        names.push_back(name.substr(0, name.rfind('.')));
    }
    return names;
}

// n when text is the number n written plainly (no sign, no leading 0) and
// n lies in 0..last; -1 otherwise.
static int plain_number(const std::string &text, int last)
{
    // "0" is accepted, but "00" and "07" are not, so each number has one spelling. The limit of
    // three characters also keeps the value given to atoi at 999 or less.
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0'))
    {
        return -1;
    }
    for (char c : text)
    {
        if (!isdigit((unsigned char)c))
        {
            return -1;
        }
    }
    int n = atoi(text.c_str());
    return n <= last ? n : -1;
}

// Whether name is PREFIX N SUFFIX with N in 0..last.
static int numbered(const std::string &name, const std::string &prefix,
                    const std::string &suffix, int last)
{
    // The length test leaves at least one character for the number and keeps prefix and suffix
    // from overlapping. "et.txt" has 6 characters, no more than 2 + 4, and is refused.
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    {
        return 0;
    }
    std::string digits = name.substr(
        prefix.size(), name.size() - prefix.size() - suffix.size());
    return plain_number(digits, last) >= 0;
}

// Why a file of the source folder (path relative to it: NAME or
// FOLDER/NAME) is not one the build knows; empty when it is.
static std::string unknown_file(const std::string &rel)
{
    size_t slash = rel.find('/');
    std::string folder = slash == std::string::npos ? "" : rel.substr(0, slash);
    // Without a slash, slash is npos and npos + 1 wraps to 0, so the whole of rel is the name.
    std::string name = rel.substr(slash + 1);
    if (folder == "desktop")
    {
        return "";
    }
    if (folder == "questions")
    {
        if (numbered(name, "et", ".txt", QUESTION_FILES - 1))
        {
            return "";
        }
        return "not a question file; they are questions/et0.txt to et" +
               std::to_string(QUESTION_FILES - 1) + ".txt";
    }
    if (folder == "careers")
    {
        if (numbered(name, "career", ".txt", CAREERS - 1))
        {
            return "";
        }
        return "not a career file; they are careers/career0.txt to "
               "career" +
               std::to_string(CAREERS - 1) + ".txt";
    }
    if (folder == "pictures")
    {
        std::vector<std::string> names = pack_picture_names();
        size_t dot = name.rfind('.');
        if (dot != std::string::npos &&
            (name.compare(dot, std::string::npos, ".png") == 0 ||
             name.compare(dot, std::string::npos, ".cfg") == 0) &&
            std::find(names.begin(), names.end(), name.substr(0, dot)) !=
                names.end())
        {
            return "";
        }
        return "not a picture of the game; pictures are NAME.png, each "
               "with an optional NAME.cfg, NAME one of " +
               pack_ranges(names);
    }
    if (rel == "remarks.txt")
    {
        return "";
    }
    return "not a file of the game's content; the sources are remarks.txt, "
           "questions/, careers/, pictures/ and desktop/";
}

// Refuses every file of the source folder the build does not know, so
// that a misspelt name is not left out unnoticed, and every folder but
// the four it reads, once for all the folder holds. Hidden files (an
// editor's, a file manager's) are passed over, and all of desktop/.
static void check_names(const std::string &source_dir, PACK_LOG &log)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code forms are used so that a folder that cannot be read ends the walk instead of
    // throwing an exception.
    fs::recursive_directory_iterator it(source_dir, ec);
    std::vector<std::string> found;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.')
        {
            if (it->is_directory(ec))
            {
                // Passing over a hidden folder must also keep the walk out of it, or the files
                // inside would be judged by their own names.
                it.disable_recursion_pending();
            }
            continue;
        }
        // generic_string writes '/' on every platform, which the comparisons here and in
        // unknown_file depend on.
        std::string rel =
            it->path().lexically_relative(source_dir).generic_string();
        if (!it->is_directory(ec))
        {
            found.push_back(rel);
        }
        else if (rel.compare(0, 8, "desktop/") != 0 &&
                 (it.depth() > 0 ||
                  (rel != "questions" && rel != "careers" &&
                   rel != "pictures" && rel != "desktop")))
        {
            // A folder of its own, once for all it holds.
            found.push_back(rel + "/");
            it.disable_recursion_pending();
        }
    }
    // A directory is walked in no particular order, so sorting gives the same messages in the same
    // order on every run.
    std::sort(found.begin(), found.end());
    for (const std::string &rel : found)
    {
        // The slash at the end was added above to mark a refused folder; a file's path does not
        // end in one.
        std::string why = rel.back() == '/'
                              ? "not a folder of the game's content; the "
                                "folders are questions/, careers/, "
                                "pictures/ and desktop/"
                              : unknown_file(rel);
        if (!why.empty())
        {
            log.errors.push_back(source_dir + "/" + rel + ": " + why);
        }
    }
}

int pack_folder(const std::string &source_dir, PACK_FILES &files,
                PACK_LOG &log)
{
    // The results of the single builders are not looked at. Each of them logs an error when it
    // fails, so the count alone tells whether the whole folder was packed.
    size_t errors = log.errors.size();
    check_names(source_dir, log);
    for (int f = 0; f < QUESTION_FILES; f++)
    {
        PACK_SOURCE s;
        std::string path =
            source_dir + "/questions/et" + std::to_string(f) + ".txt";
        int got = load_source(path, s, log);
        if (got >= 0)
        {
            pack_question_file(f, got ? &s : nullptr, files, log);
        }
    }
    // Has to follow the loop over all question files, whose temporary index entries it collects.
    pack_indexes(files);
    for (int c = 0; c < CAREERS; c++)
    {
        PACK_SOURCE s;
        std::string path =
            source_dir + "/careers/career" + std::to_string(c) + ".txt";
        int got = load_source(path, s, log);
        if (got >= 0)
        {
            pack_career(c, got ? &s : nullptr, files, log);
        }
    }
    PACK_SOURCE s;
    int got = load_source(source_dir + "/remarks.txt", s, log);
    if (got >= 0)
    {
        pack_remarks(got ? &s : nullptr, files, log);
    }
    for (const std::string &name : pack_picture_names())
    {
        std::error_code ec;
        if (!std::filesystem::exists(
                source_dir + "/pictures/" + name + ".png", ec))
        {
            // A missing picture is noted for the summary but is no error, so packing can still
            // succeed without it.
            log.missing_pictures.push_back(name);
        }
    }
    return log.errors.size() == errors ? 1 : -1;
}

// Splits "questions/et17.txt" into "questions/et", 17 and ".txt"; the
// number is -1 when the name has none before its extension.
static void split_number(const std::string &name, std::string &stem,
                         int &number, std::string &extension)
{
    size_t dot = name.rfind('.');
    // A dot followed by a slash belongs to a folder name, not to an extension. For "a.b/et3" the
    // extension is empty and the digits are looked for at the end of the whole name.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
    {
        dot = name.size();
    }
    size_t digits = dot;
    while (digits > 0 && isdigit((unsigned char)name[digits - 1]))
    {
        digits--;
    }
    stem = name.substr(0, digits);
    // atoi stops at the dot, so the digits need not be cut out first. The -1 stands apart from a
    // real number, since no sign is ever read.
    number = digits < dot ? atoi(name.c_str() + digits) : -1;
    extension = name.substr(dot);
}

// Shortens runs of numbered names that stand next to each other: et0.txt, et1.txt, et2.txt,
// et5.txt become "et0-2.txt, et5.txt". The list is not sorted, so the numbers must already rise by
// one to be joined.
std::string pack_ranges(const std::vector<std::string> &names)
{
    std::string out;
    size_t i = 0;
    while (i < names.size())
    {
        std::string stem, extension, next_stem, next_extension;
        int first, last, next;
        split_number(names[i], stem, first, extension);
        last = first;
        size_t j = i + 1;
        // A name without a number has first = -1 and is written on its own. Within a run last + 1
        // is at least 1, so such a name cannot join one either.
        while (j < names.size() && first >= 0)
        {
            split_number(names[j], next_stem, next, next_extension);
            if (next_stem != stem || next_extension != extension ||
                next != last + 1)
            {
                break;
            }
            last = next;
            j++;
        }
        out += out.empty() ? "" : ", ";
        if (last > first)
        {
            out += stem + std::to_string(first) + "-" + std::to_string(last) +
                   extension;
        }
        else
        {
            out += names[i];
        }
        // j is at least i + 1, so each pass uses up one name or more and the loop ends.
        i = j;
    }
    return out;
}

static int capacity_of(const std::string &name)
{
    if (name == "et.das")
    {
        return REMARKS_CAPACITY;
    }
    // Tested before the "et" and "id" prefixes because index files share them: "et0.qax" would
    // otherwise get the capacity of a question text. "et.das" is taken out first for the same
    // reason.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".qax") == 0)
    {
        return name[0] == 'e' ? QUESTION_INDEX_CAPACITY
                              : BOSS_INDEX_CAPACITY;
    }
    if (name.compare(0, 2, "et") == 0)
    {
        return QUESTION_TEXT_CAPACITY;
    }
    if (name.compare(0, 2, "id") == 0)
    {
        return CAREER_TEXT_CAPACITY;
    }
    return APPOINTMENT_CAPACITY;
}

std::vector<std::string> pack_fullness(const PACK_FILES &files)
{
    std::vector<std::string> lines;
    for (const auto &[name, bytes] : files)
    {
        int cap = capacity_of(name);
        char buf[96];
        // The percentage is rounded down, so a file shows 100% only when it is completely full.
        snprintf(buf, sizeof buf, "%-9s %5zu of %5d bytes (%3d%%)",
                 name.c_str(), bytes.size(), cap,
                 (int)(bytes.size() * 100 / cap));
        lines.push_back(buf);
    }
    return lines;
}

std::vector<std::string> pack_summary(const PACK_FILES &files,
                                      const PACK_LOG &log,
                                      const std::string &details)
{
    std::vector<std::string> lines;
    lines.push_back(
        "content: " + std::to_string(log.stand_in_names.size()) + " of " +
        std::to_string(QUESTION_FILES + CAREERS + 1) + " sources and " +
        std::to_string(log.missing_pictures.size()) + " of " +
        std::to_string(pack_picture_names().size()) +
        " pictures are stand-ins");
    if (!log.stand_in_names.empty())
    {
        lines.push_back("  sources missing: " +
                        pack_ranges(log.stand_in_names));
    }
    if (!log.missing_pictures.empty())
    {
        lines.push_back("  pictures missing: " +
                        pack_ranges(log.missing_pictures));
    }
    // The fullest first; files equally full by name.
    std::vector<std::pair<std::string, size_t>> full;
    for (const auto &[name, bytes] : files)
    {
        full.push_back({name, bytes.size()});
    }
    std::stable_sort(full.begin(), full.end(),
                     [](const auto &a, const auto &b)
                     {
                         return a.second * (size_t)capacity_of(b.first) >
                                b.second * (size_t)capacity_of(a.first);
                     });
    std::string fullest;
    for (size_t i = 0; i < full.size() && i < 3; i++)
    {
        fullest += (i ? ", " : "") + full[i].first + " " +
                   std::to_string(full[i].second * 100 /
                                  capacity_of(full[i].first)) +
                   "%";
    }
    if (!fullest.empty())
    {
        lines.push_back("  fullest: " + fullest);
    }
    if (!details.empty())
    {
        lines.push_back("  details: " + details);
    }
    return lines;
}

// ---- the way back ----

// A data file of the game's kind over a copy of some bytes.
struct LOADED
{
    std::vector<uint8_t> bytes;
    // Points into the bytes above, so a copy of this struct would still refer to the first one's
    // buffer. Fill it with load_bytes and use it where it stands.
    DATA_FILE file;
};

static void load_bytes(LOADED &l, const std::vector<uint8_t> &bytes,
                       int capacity)
{
    // The extra byte keeps a zero after the data even when the file fills its whole capacity.
    // Space after a shorter file is zero as well.
    l.bytes.assign(capacity + 1, 0);
    // Bytes beyond the capacity are left out, so the view never reaches past the buffer.
    size_t n = bytes.size() < (size_t)capacity ? bytes.size() : capacity;
    std::copy(bytes.begin(), bytes.begin() + n, l.bytes.begin());
    l.file = DATA_FILE{l.bytes.data(), (uint16_t)capacity, (int16_t)n};
}

// Item n as the game copies it, unpacked for question texts.
static std::string item(const LOADED &l, int n, int packed)
{
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, item_text(l.file, n));
    if (packed)
    {
        // Unpacking makes the text longer again. The question and answer boxes limited it to
        // TEXT_SIZE - 1 characters before it was packed, so the texts made here fit the buffer
        // once restored.
        unpack_text(text);
    }
    return text;
}

// A text as a source field: one sentence where the box's wrapping gives
// back the same lines, else its lines broken by hand.
static std::string field(const std::string &key, const std::string &text,
                         const PACK_BOX *box)
{
    // Tries the text as one sentence and keeps that form only if wrapping it again gives the same
    // lines. "Pick\none" in a wide box would come back as the single line "Pick one", so it is
    // written with its \n instead.
    std::string joined = text;
    for (char &c : joined)
    {
        if (c == '\n')
        {
            c = ' ';
        }
    }
    std::string wrapped, message;
    // Without a box, as for titles, there is no wrapping to compare with and the text is always
    // written as a sentence.
    int sentence = !box || (pack_lay_out(joined, *box, wrapped, message) > 0 &&
                            wrapped == text);
    std::string escaped;
    for (char c : sentence ? joined : text)
    {
        // The exact opposite of unescape, so that parsing the written field gives the same
        // characters back.
        escaped += c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
    }
    // Splitting into words below would reduce a double space to a single one, so such texts stay
    // on one line, however long. So do texts broken by hand.
    if (!sentence || escaped.find("  ") != std::string::npos)
    {
        return key + ": " + escaped + "\n";
    }
    // Long sentences go on over indented lines at spaces.
    std::string out = key + ":";
    size_t column = out.size();
    std::istringstream words(escaped);
    std::string word;
    while (words >> word)
    {
        // From column 70 a word of 5 still fits, as 70 + 1 + 5 = 76, while one of 6 moves down.
        // The second condition keeps the first word next to its key, even if it is very long.
        if (column + 1 + word.size() > 76 && column > key.size() + 1)
        {
            out += "\n   ";
            // Three spaces have been written and the word adds its own, so continued lines are
            // indented by four columns, which pack_parse needs to recognise them.
            column = 3;
        }
        out += " " + word;
        column += 1 + word.size();
    }
    return out + "\n";
}

static int reverse_questions(const PACK_FILES &files, int file,
                             std::string &out, PACK_LOG &log)
{
    std::string name = "et" + std::to_string(file) + ".qas";
    std::string index = file < NATIONAL_FILES ? "et0.qax" : "et1.qax";
    if (!files.count(name) || !files.count(index))
    {
        log.errors.push_back(name + ": missing, or its index is");
        return -1;
    }
    LOADED texts, records;
    load_bytes(texts, files.at(name), QUESTION_TEXT_CAPACITY);
    load_bytes(records, files.at(index), QUESTION_INDEX_CAPACITY);
    out = field("title", item(texts, 0, 1), nullptr);
    for (int q = 0; q < question_counts[file]; q++)
    {
        // An index file holds the records of a whole group, so the place is counted from the
        // group's first question: base(file) for the files before this one, plus q.
        size_t at = (size_t)INDEX_RECORD * (base(file) + q);
        // The buffer is filled with zeros after the data. Without this test a short index would
        // yield records that name item 0, the title, as every text.
        if (at + INDEX_RECORD > (size_t)records.file.count)
        {
            log.errors.push_back(index + ": no record for question " +
                                 std::to_string(q) + " of " + name);
            return -1;
        }
        const uint8_t *r = records.bytes.data() + at;
        // The box must be the one used in packing, chosen by the scene in byte 0. With the wrong
        // width the wrapping test in field would fail for texts that were written as sentences.
        out += "\n" + field("question", item(texts, r[1], 1),
                            r[0] ? &BOX_QUESTION_NARROW
                                 : &BOX_QUESTION_WIDE);
        if (r[0])
        {
            out += "scene: " + std::to_string(r[0]) + "\n";
        }
        if (r[2] == TYPED_ANSWER)
        {
            out += "keyword: " + item(texts, r[3], 1) + "\n";
        }
        else
        {
            out += field("right", item(texts, r[2], 1), &BOX_ANSWER);
            out += field("wrong", item(texts, r[3], 1), &BOX_ANSWER);
            out += field("wrong", item(texts, r[4], 1), &BOX_ANSWER);
        }
    }
    return 1;
}

static int reverse_career(const PACK_FILES &files, int career,
                          std::string &out, PACK_LOG &log)
{
    std::string c = std::to_string(career);
    std::string qas = "id" + c + ".qas", qax = "id" + c + ".qax",
                ap = "car" + c + ".ap";
    // All three files are checked before any is read, because files.at throws an exception for a
    // missing name.
    for (const std::string &n : {qas, qax, ap})
    {
        if (!files.count(n))
        {
            log.errors.push_back(n + ": missing");
            return -1;
        }
    }
    LOADED texts, index, appointments;
    load_bytes(texts, files.at(qas), CAREER_TEXT_CAPACITY);
    load_bytes(index, files.at(qax), BOSS_INDEX_CAPACITY);
    load_bytes(appointments, files.at(ap), APPOINTMENT_CAPACITY);
    out = field("career", item(texts, 0, 0), nullptr);
    for (int k = 0; k < 8; k++)
    {
        out += "\n" + field("tip", item(texts, k + 1, 0), &BOX_TIP);
    }
    for (int k = 0; k < 8; k++)
    {
        // Boss records have the size and layout of question records. Byte 0 is not used here,
        // since a boss question has no scene and always has the wide box.
        const uint8_t *r = index.bytes.data() + INDEX_RECORD * k;
        out += "\n" + field("boss", item(texts, r[1], 0), &BOX_QUESTION_WIDE);
        out += field("right", item(texts, r[2], 0), &BOX_ANSWER);
        out += field("wrong", item(texts, r[3], 0), &BOX_ANSWER);
        out += field("wrong", item(texts, r[4], 0), &BOX_ANSWER);
    }
    for (int m = 0; m < MONTHS; m++)
    {
        // m counts from 0 here, while steps count from 1 and invitations by month number. Each
        // base constant must suit its counter, so that the sums land on the items pack_career
        // wrote: 1-12, 13-17, 19-25 and 27-33.
        out += "\n" + field("appointment",
                            item(appointments, APPOINTMENT_ITEM + m, 0),
                            &BOX_APPOINTMENT);
    }
    for (int s = 1; s <= 5; s++)
    {
        out += "\n" + field("step", item(appointments, STEP_ITEM + s, 0),
                            &BOX_MESSAGE);
    }
    for (int m = FIRST_INVITATION_MONTH; m <= LAST_INVITATION_MONTH; m++)
    {
        out += "\n" + field("invitation",
                            item(appointments, INVITATION_ITEM + m, 0),
                            &BOX_INVITATION);
        out += "keyword: " +
               item(appointments, INVITATION_KEYWORD_ITEM + m, 0) + "\n";
    }
    return 1;
}

static int reverse_remarks(const PACK_FILES &files, std::string &out,
                           PACK_LOG &log)
{
    if (!files.count("et.das"))
    {
        log.errors.push_back("et.das: missing");
        return -1;
    }
    LOADED l;
    load_bytes(l, files.at("et.das"), REMARKS_CAPACITY);
    out.clear();
    int n = 1;
    // The position just after the section mark, from which the announcements are counted.
    int section = skip_items(l.file, SECTION_MARK, 0, 1);
    for (const auto &k : REMARK_KEYS)
    {
        // n runs on over all the keys and does not restart at the announcements, so the first of
        // them is 17.
        for (int i = 0; i < k.count; i++, n++)
        {
            // Remarks by item number, announcements past the mark.
            char text[TEXT_SIZE];
            // Both ways lead to the same numbering. In "|~1~2~" one separator counted from the
            // start of the file passes "|~", and one counted from after the mark passes "~"; each
            // time item 1 follows.
            int pos = k.count == 1 ? skip_items(l.file, ITEM_SEP, section, n)
                                   : skip_items(l.file, ITEM_SEP, 0, n);
            copy_item(text, sizeof text, (const char *)l.bytes.data() + pos);
            out += field(k.key, text,
                         k.count == 1 ? &BOX_ANNOUNCEMENT : &BOX_MESSAGE);
        }
        out += "\n";
    }
    return 1;
}

// A file that cannot be turned back is logged and left out of sources, while the others are still
// delivered. The result is -1 in that case, so callers can get a partial set.
int pack_reverse(const PACK_FILES &files,
                 std::map<std::string, std::string> &sources, PACK_LOG &log)
{
    size_t errors = log.errors.size();
    for (int f = 0; f < QUESTION_FILES; f++)
    {
        std::string text;
        if (reverse_questions(files, f, text, log) > 0)
        {
            sources["questions/et" + std::to_string(f) + ".txt"] = text;
        }
    }
    for (int c = 0; c < CAREERS; c++)
    {
        std::string text;
        if (reverse_career(files, c, text, log) > 0)
        {
            sources["careers/career" + std::to_string(c) + ".txt"] = text;
        }
    }
    std::string text;
    if (reverse_remarks(files, text, log) > 0)
    {
        sources["remarks.txt"] = text;
    }
    return log.errors.size() == errors ? 1 : -1;
}
