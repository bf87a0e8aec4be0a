// parse.cpp -- reading a source text into records of fields.

#include "tools/pack/records.h"
#include "questions/items.h"

#include <cstdio>
#include <sstream>

// Reads a source text in two passes. The first goes line by line, opening records and fields and
// gathering each field's raw text in a list that runs parallel to the fields. The second decodes
// that list into the fields, once indented lines have been joined on. A fault is logged and
// reading goes on, so one run can report several; the result tells whether this call added any.
static int is_blank(const std::string &s)
{
    return s.find_first_not_of(" \t\r") == std::string::npos;
}

static std::string trim(const std::string &s)
{
    // \r is in the set because getline takes only the \n off a line that ends in \r\n.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
    {
        return "";
    }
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
        // Unsigned, so that byte 0xE9 is above 0x7E and prints as 0xE9, not as a negative number
        // widened to int.
        unsigned char c = (unsigned char)raw[i];
        if (c < 0x20 || c > 0x7E)
        {
            char buf[64];
            snprintf(buf, sizeof buf,
                     "character 0x%02X is not in the font "
                     "(ASCII 0x20-0x7E only)",
                     c);
            message = buf;
            return -1;
        }
        if (c == '\\')
        {
            // The length test comes first: a backslash that ends the text has no next character
            // and falls through to the refusal.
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

// Reads the lines of a source into records of fields, each field's text
// raw (its escapes kept) in raws, in the order of the fields.
static void read_fields(const std::string &path, const std::string &text,
                        PACK_SOURCE &source, std::vector<std::string> &raws,
                        PACK_LOG &log)
{
    int in_record = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        number++;
        // Unlike a blank line, a comment leaves the record open, so it may stand between a field
        // and its indented lines.
        if (!line.empty() && line[0] == '#')
        {
            continue;
        }
        // This takes the empty lines too, so line[0] exists below.
        if (is_blank(line))
        {
            in_record = 0;
            continue;
        }
        if (line[0] == ' ' || line[0] == '\t')
        {
            if (!in_record)
            {
                refuse(log, path, number,
                       "an indented line continues a "
                       "field, but no field is open");
                continue;
            }
            // in_record is set only on the way to pushing a raw, so raws has a last element here.
            std::string &raw = raws.back();
            // A line broken by hand needs no joining space.
            int broken =
                raw.size() >= 2 && raw.compare(raw.size() - 2, 2, "\\n") == 0;
            raw += (broken ? "" : " ") + trim(line);
            continue;
        }
        size_t colon = line.find(':');
        std::string key =
            colon == std::string::npos ? "" : line.substr(0, colon);
        if (key.empty() ||
            key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") !=
                std::string::npos)
        {
            refuse(log, path, number, "expected 'key: text'");
            continue;
        }
        if (!in_record)
        {
            source.records.push_back(PACK_RECORD{{}, number});
            in_record = 1;
        }
        // Both lists grow together here: pack_parse pairs them by position alone.
        source.records.back().fields.push_back(PACK_FIELD{key, "", number});
        raws.push_back(trim(line.substr(colon + 1)));
    }
}

int pack_parse(const std::string &path, const std::string &text,
               PACK_SOURCE &source, PACK_LOG &log)
{
    source.path = path;
    source.records.clear();
    // The log may already hold errors of other sources, so success is judged by growth.
    size_t errors = log.errors.size();
    std::vector<std::string> raws;
    read_fields(path, text, source, raws, log);
    // Texts are decoded once all fields are whole.
    size_t k = 0;
    for (PACK_RECORD &r : source.records)
    {
        for (PACK_FIELD &f : r.fields)
        {
            std::string message;
            // k moves on even when a text is refused, which keeps the later raws with their own
            // fields.
            if (unescape(raws[k++], f.text, message) < 0)
            {
                refuse(log, path, f.line, message);
            }
        }
    }
    return log.errors.size() == errors ? 1 : -1;
}
