// records.cpp -- the checks and the joining of items that every kind of
// file shares.

#include "tools/pack/records.h"
#include "questions/items.h"

// Checks what the sources have in common and turns accepted texts into file bytes. A record is
// indexed by key, its fields are counted, each text is fitted to its box or tested as a keyword,
// and finished items are joined. A check that fails logs path, line and message and returns, so
// callers can go on and compare the number of errors before and after to learn whether a file may
// be stored.
static std::string where(const std::string &path, int line)
{
    return path + ":" + std::to_string(line) + ": ";
}

void refuse(PACK_LOG &log, const std::string &path, int line,
            const std::string &message)
{
    log.errors.push_back(where(path, line) + message);
}

// A keyword is matched against typed text whose capitals (0x41-0x5E) are
// lowered first, so none of those characters can match in a keyword.
static int check_keyword(const std::string &text, std::string &message)
{
    if (text.empty() || (int)text.size() > TYPED_MAX)
    {
        message = "a keyword has 1 to " + std::to_string(TYPED_MAX) +
                  " characters, the most a typed answer holds";
        return -1;
    }
    for (char c : text)
    {
        if (c >= 0x41 && c <= 0x5E)
        {
            message = std::string("'") + c +
                      "' in a keyword: typed "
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

// The spelling of a text that tells duplicates apart: lower case, single
// spaces, no line breaks.
std::string plain(const std::string &text)
{
    // For example "Yes,\n NO " becomes "yes, no": the break turns into a space, the space after it
    // is dropped as a second one, and the last is popped at the end.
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

// The result points into r, so r must outlive it and its fields must not move. Fields of one key
// keep their source order, and a key is listed only if it has a field, which is why expect_fields
// may read fields[0].
SHAPE shape_of(const PACK_RECORD &r)
{
    SHAPE s;
    s.record = &r;
    for (const PACK_FIELD &f : r.fields)
    {
        s.by_key[f.key].push_back(&f);
    }
    return s;
}

int expect_fields(const SHAPE &s, const std::string &path,
                  const std::map<std::string, int> &wanted, PACK_LOG &log)
{
    int ok = 1;
    for (const auto &[key, fields] : s.by_key)
    {
        auto w = wanted.find(key);
        if (w == wanted.end())
        {
            refuse(log, path, fields[0]->line,
                   "'" + key +
                       "' does not "
                       "belong in this record");
            ok = 0;
        }
        else if ((int)fields.size() != w->second &&
                 !(w->second == 0 && fields.size() == 1))
        {
            // A count of 0 allows one field or none, so two 'scene' fields land here and the
            // message asks for 1, not 0.
            refuse(log, path, fields[0]->line,
                   "this record needs " +
                       std::to_string(w->second ? w->second : 1) + " '" + key +
                       "' field" + (w->second > 1 ? "s" : "") + ", not " +
                       std::to_string(fields.size()));
            ok = 0;
        }
    }
    // by_key lists only keys the record has, so a wanted key that is absent shows up only in this
    // second pass.
    for (const auto &[key, count] : wanted)
    {
        if (count > 0 && s.by_key.find(key) == s.by_key.end())
        {
            refuse(log, path, s.record->line,
                   "the record has no '" + key + "' field");
            ok = 0;
        }
    }
    return ok;
}

std::string fit(const PACK_FIELD &f, const PACK_BOX &box,
                const std::string &path, PACK_LOG &log)
{
    std::string out, message;
    if (pack_lay_out(f.text, box, out, message) < 0)
    {
        refuse(log, path, f.line, f.key + ": " + message);
        return "";
    }
    return out;
}

std::string keyword(const PACK_FIELD &f, const std::string &path, PACK_LOG &log)
{
    std::string message;
    if (check_keyword(f.text, message) < 0)
    {
        refuse(log, path, f.line, message);
        return "";
    }
    return f.text;
}

void expect_distinct(const std::vector<const PACK_FIELD *> &answers,
                     const std::string &path, PACK_LOG &log)
{
    for (size_t i = 0; i < answers.size(); i++)
    {
        for (size_t j = 0; j < i; j++)
        {
            // Compared in plain form, so "Paris" and "paris " are one answer.
            if (plain(answers[i]->text) == plain(answers[j]->text))
            {
                refuse(log, path, answers[i]->line,
                       "the same answer as on line " +
                           std::to_string(answers[j]->line));
            }
        }
    }
}

std::vector<uint8_t> join_items(const std::vector<std::string> &items,
                                int packed)
{
    std::vector<uint8_t> bytes;
    for (const std::string &item : items)
    {
        std::string text = packed ? pack_spaces(item) : item;
        bytes.insert(bytes.end(), text.begin(), text.end());
        // The last item is closed too, and an empty one still gets its separator, so item numbers
        // hold: "A", "" and "B", unpacked, give "A~~B~".
        bytes.push_back(ITEM_SEP);
    }
    return bytes;
}

int check_size(const std::string &name, size_t size, int capacity,
               const std::string &path, PACK_LOG &log)
{
    if ((int)size > capacity)
    {
        refuse(log, path, 1,
               name + " would be " + std::to_string(size) +
                   " bytes, over its capacity of " + std::to_string(capacity));
        return -1;
    }
    return 1;
}

std::string title_of(const PACK_SOURCE &source, const char *key, PACK_LOG &log)
{
    // The order matters: records[0] and its fields[0] are read only after the tests that they
    // exist.
    if (source.records.empty() || source.records[0].fields.size() != 1 ||
        source.records[0].fields[0].key != key)
    {
        refuse(log, source.path,
               source.records.empty() ? 1 : source.records[0].line,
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
    // A title refused just above is still returned; the logged error is what keeps
    // pack_question_file from storing the file.
    return t;
}

void add(PACK_SOURCE &s, const std::vector<PACK_FIELD> &fields)
{
    s.records.push_back(PACK_RECORD{fields, 0});
}
