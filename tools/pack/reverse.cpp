// reverse.cpp -- the way back: data files turned into sources that build
// the same files again.

#include "tools/pack/records.h"
#include "questions/data.h"

#include <algorithm>
#include <sstream>

// A data file of the game's kind over a copy of some bytes.
struct LOADED
{
    std::vector<uint8_t> bytes;
    // Points into bytes, so a LOADED is passed by reference: the file of a copy would still point
    // to the first one's buffer.
    DATA_FILE file;
};

static void load_bytes(LOADED &l, const std::vector<uint8_t> &bytes,
                       int capacity)
{
    // One byte more than the capacity, so a 0 follows the data even in a full file. With capacity
    // 10 and 7 bytes given, the buffer has 11, bytes 7 to 10 stay 0 and the size kept is 7. Bytes
    // over the capacity are cut off.
    l.bytes.assign(capacity + 1, 0);
    size_t n = bytes.size() < (size_t)capacity ? bytes.size() : capacity;
    std::copy(bytes.begin(), bytes.begin() + n, l.bytes.begin());
    l.file = DATA_FILE{l.bytes.data(), (uint16_t)capacity, (int16_t)n};
}

// Item n as the game copies it, unpacked for question texts.
static std::string item(const LOADED &l, int n, int packed)
{
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, item_text(l.file, n));
    // Undoes pack_spaces, so packed must be 1 just for files that join_items wrote with packed
    // set.
    if (packed)
    {
        unpack_text(text);
    }
    return text;
}

// A text as a source field: one sentence where the box's wrapping gives
// back the same lines, else its lines broken by hand.
static std::string field(const std::string &key, const std::string &text,
                         const PACK_BOX *box)
{
    std::string joined = text;
    for (char &c : joined)
    {
        if (c == '\n')
        {
            c = ' ';
        }
    }
    std::string wrapped, message;
    // The joined sentence is laid out anew and used only if the same line breaks come back.
    // Without a box, as for a title, there is nothing to compare and the text counts as a
    // sentence.
    int sentence = !box || (pack_lay_out(joined, *box, wrapped, message) > 0 &&
                            wrapped == text);
    std::string escaped;
    for (char c : sentence ? joined : text)
    {
        // The inverse of unescape: a line break becomes a backslash and an n, a backslash becomes
        // two.
        escaped += c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
    }
    // Reading word by word folds runs of spaces into one, so a text with two spaces in a row has
    // to stay on one line.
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
        // At column 70 a word of 6 would reach 77, so it goes to a new line and ends at column 10.
        // The second test keeps the first word on the key's line however long it is, as
        // read_fields would put a space before a text that began on an indented line.
        if (column + 1 + word.size() > 76 && column > key.size() + 1)
        {
            out += "\n   ";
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
        // The question files of a group share one index, so this file's records come after those
        // of the files before it in the group.
        size_t at = (size_t)INDEX_RECORD * (first_index_record(file) + q);
        // Measured against the bytes loaded, not the buffer, whose zero filling would read as a
        // record naming item 0.
        if (at + INDEX_RECORD > (size_t)records.file.count)
        {
            log.errors.push_back(index + ": no record for question " +
                                 std::to_string(q) + " of " + name);
            return -1;
        }
        // Slots are as lay_out_question fills them: scene, question item, then either TYPED_ANSWER
        // and the keyword's item, or the items of right, wrong and wrong.
        const uint8_t *r = records.bytes.data() + at;
        // The box has to be the one check_question picks for the scene, or field would judge the
        // line breaks at another width. The empty line in front makes read_fields open a new
        // record.
        out += "\n" + field("question", item(texts, r[1], 1),
                            r[0] ? &BOX_QUESTION_NARROW : &BOX_QUESTION_WIDE);
        if (r[0])
        {
            out += "scene: " + std::to_string(r[0]) + "\n";
        }
        if (r[2] == TYPED_ANSWER)
        {
            // A keyword that check_keyword accepts has no line break and no backslash, so it needs
            // no escapes.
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

static int reverse_career(const PACK_FILES &files, int career, std::string &out,
                          PACK_LOG &log)
{
    std::string c = std::to_string(career);
    std::string qas = "id" + c + ".qas", qax = "id" + c + ".qax",
                ap = "car" + c + ".ap";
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
    for (int k = 0; k < CAREER_TIPS; k++)
    {
        out += "\n" + field("tip", item(texts, TIP_ITEM + k, 0), &BOX_TIP);
    }
    for (int k = 0; k < BOSS_QUESTIONS; k++)
    {
        const uint8_t *r = index.bytes.data() + INDEX_RECORD * k;
        out += "\n" + field("boss", item(texts, r[1], 0), &BOX_QUESTION_WIDE);
        out += field("right", item(texts, r[2], 0), &BOX_ANSWER);
        out += field("wrong", item(texts, r[3], 0), &BOX_ANSWER);
        out += field("wrong", item(texts, r[4], 0), &BOX_ANSWER);
    }
    for (int m = 0; m < MONTHS; m++)
    {
        out += "\n" + field("appointment",
                            item(appointments, APPOINTMENT_ITEM + m, 0),
                            &BOX_APPOINTMENT);
    }
    for (int s = 1; s <= CAREER_STEPS; s++)
    {
        // Steps count from 1, unlike the months above, so the first is item STEP_ITEM + 1.
        out += "\n" + field("step", item(appointments, STEP_ITEM + s, 0),
                            &BOX_MESSAGE);
    }
    for (int m = FIRST_INVITATION_MONTH; m <= LAST_INVITATION_MONTH; m++)
    {
        out += "\n" + field("invitation",
                            item(appointments, INVITATION_ITEM + m, 0),
                            &BOX_INVITATION);
        // No empty line goes before it, so the keyword stays in the record of its invitation.
        out +=
            "keyword: " + item(appointments, INVITATION_KEYWORD_ITEM + m, 0) +
            "\n";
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
    // In a file from pack_remarks, "|~1~2~...", counting n separators from the start or from just
    // past the '|' leads to the same item. Where more items stand before the mark, the two differ.
    int section = skip_items(l.file, SECTION_MARK, 0, 1);
    for (const REMARK_KIND &k : remark_kinds)
    {
        for (int n = k.first; n < k.first + k.count; n++)
        {
            // Remarks by item number, announcements past the mark.
            char text[TEXT_SIZE];
            int pos =
                skip_items(l.file, ITEM_SEP, k.announcement ? section : 0, n);
            copy_item(text, sizeof text, (const char *)l.bytes.data() + pos);
            out += field(k.key, text,
                         k.announcement ? &BOX_ANNOUNCEMENT : &BOX_MESSAGE);
        }
        out += "\n";
    }
    return 1;
}

int pack_reverse(const PACK_FILES &files,
                 std::map<std::string, std::string> &sources, PACK_LOG &log)
{
    // Each source is built on its own: one that fails is logged and its partial text dropped,
    // while the others still go into sources, even when the result is -1.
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
