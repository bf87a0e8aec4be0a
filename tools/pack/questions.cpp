// questions.cpp -- the question files et%d.qas and their indexes
// et0.qax and et1.qax.

#include "tools/pack/records.h"
#include "questions/data.h"

static PACK_SOURCE stand_in_questions(int file)
{
    PACK_SOURCE s;
    s.path = "(stand-in et" + std::to_string(file) + ")";
    add(s,
        {{"title", "Stand-in questions of file " + std::to_string(file), 0}});
    for (int q = 1; q <= question_counts[file]; q++)
    {
        std::string n = std::to_string(q);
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

// A question as checked: its scene, and its texts laid out for their
// boxes (a typed question has its keyword as its one answer).
struct QUESTION
{
    int scene;
    int typed;
    std::string question;
    std::vector<std::string> answers;
};

// Whether a question is typed (1) or chosen (0) by the answers it has;
// -1 after refusing fields that are not of either kind.
static int kind_of_question(const SHAPE &s, const std::string &path,
                            PACK_LOG &log)
{
    int typed = s.by_key.count("keyword") != 0;
    std::map<std::string, int> wanted = {{"question", 1}, {"scene", 0}};
    if (!typed && !s.by_key.count("right") && !s.by_key.count("wrong"))
    {
        // No answer of either kind: say what each kind takes, not all
        // that a choice question lacks.
        expect_fields(s, path, wanted, log);
        refuse(log, path, s.record->line,
               "a question needs either 'keyword:' or 'right:' and two "
               "'wrong:'");
        return -1;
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
    return expect_fields(s, path, wanted, log) ? typed : -1;
}

// The scene picture a question is set in, 0 for none.
static int scene_of(const SHAPE &s, const std::string &path, PACK_LOG &log)
{
    auto it = s.by_key.find("scene");
    if (it == s.by_key.end())
    {
        return 0;
    }
    const PACK_FIELD &f = *it->second[0];
    if (f.text.size() != 1 || f.text[0] < '0' || f.text[0] > '4')
    {
        refuse(log, path, f.line, "scene is 0 (none) or 1-4");
        return 0;
    }
    return f.text[0] - '0';
}

// Checks a question record and lays out its texts; seen holds the
// questions before it, with their lines. 1, or 0 when the record is not
// a question of either kind; its other faults are logged.
static int check_question(const PACK_RECORD &r, const std::string &path,
                          std::map<std::string, int> &seen, QUESTION &q,
                          PACK_LOG &log)
{
    SHAPE s = shape_of(r);
    q.typed = kind_of_question(s, path, log);
    if (q.typed < 0)
    {
        return 0;
    }
    q.scene = scene_of(s, path, log);
    const PACK_FIELD &qf = *s.by_key["question"][0];
    q.question =
        fit(qf, q.scene ? BOX_QUESTION_NARROW : BOX_QUESTION_WIDE, path, log);
    auto dup = seen.find(plain(qf.text));
    if (dup != seen.end())
    {
        refuse(log, path, qf.line,
               "the same question as on line " + std::to_string(dup->second));
    }
    seen[plain(qf.text)] = qf.line;
    if (q.typed)
    {
        q.answers = {keyword(*s.by_key["keyword"][0], path, log)};
        return 1;
    }
    std::vector<const PACK_FIELD *> answers = {
        s.by_key["right"][0], s.by_key["wrong"][0], s.by_key["wrong"][1]};
    expect_distinct(answers, path, log);
    for (const PACK_FIELD *f : answers)
    {
        q.answers.push_back(fit(*f, BOX_ANSWER, path, log));
    }
    return 1;
}

// Places a question's texts as the next items of its file and writes the
// index record that names them.
static void lay_out_question(const QUESTION &q, std::vector<std::string> &items,
                             std::vector<uint8_t> &records)
{
    uint8_t record[INDEX_RECORD] = {(uint8_t)q.scene};
    record[1] = (uint8_t)items.size();
    items.push_back(q.question);
    // Every question takes an even number of items from item 1, so
    // question items are odd and right answers even: none can stand at
    // item 99, which means "typed" in that place.
    int slot = 2;
    if (q.typed)
    {
        record[slot++] = TYPED_ANSWER;
    }
    for (const std::string &answer : q.answers)
    {
        record[slot++] = (uint8_t)items.size();
        items.push_back(answer);
    }
    records.insert(records.end(), record, record + INDEX_RECORD);
}

int pack_question_file(int file, const PACK_SOURCE *source, PACK_FILES &files,
                       PACK_LOG &log)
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
    int count = (int)source->records.size() - 1;
    if (count != question_counts[file])
    {
        refuse(log, path, 1,
               std::to_string(count < 0 ? 0 : count) + " questions; file " +
                   std::to_string(file) + " has " +
                   std::to_string(question_counts[file]));
    }
    std::map<std::string, int> seen;
    std::vector<uint8_t> records;
    for (size_t i = 1; i < source->records.size(); i++)
    {
        QUESTION q;
        if (check_question(source->records[i], path, seen, q, log))
        {
            lay_out_question(q, items, records);
        }
    }
    if (items.size() > MAX_ITEMS + 1)
    {
        refuse(log, path, 1,
               std::to_string(items.size() - 1) +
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

void pack_indexes(PACK_FILES &files)
{
    std::vector<uint8_t> group[2];
    for (int f = 0; f < QUESTION_FILES; f++)
    {
        auto it = files.find("index:" + std::to_string(f));
        if (it != files.end())
        {
            std::vector<uint8_t> &g = group[f < NATIONAL_FILES ? 0 : 1];
            g.insert(g.end(), it->second.begin(), it->second.end());
            files.erase(it);
        }
    }
    files["et0.qax"] = group[0];
    files["et1.qax"] = group[1];
}
