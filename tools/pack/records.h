// records.h -- what the content compiler's kinds of file share: refusals,
// the shape of a record, texts fitted to their boxes, items joined into a
// file, and the tables of the careers and the remarks.

#pragma once

#include "tools/pack/pack.h"

// A career has a tip and a boss question for each of these.
constexpr int CAREER_TIPS = 8;
constexpr int BOSS_QUESTIONS = 8;
// The item of the career texts id%d.qas that holds tip 0.
constexpr int TIP_ITEM = 1;

// The kinds of remark, in the order of their items: the key of their
// source field, their first item and how many. Remarks show on the
// message line, announcements in their box, found past the file's '|'.
struct REMARK_KIND
{
    const char *key;
    int first;
    int count;
    int announcement;
};

constexpr int REMARK_KINDS = 8;
extern const REMARK_KIND remark_kinds[REMARK_KINDS];

// Logs "path:line: message".
void refuse(PACK_LOG &log, const std::string &path, int line,
            const std::string &message);

// The fields of a record by key, for records of a known shape.
struct SHAPE
{
    const PACK_RECORD *record;
    std::map<std::string, std::vector<const PACK_FIELD *>> by_key;
};

SHAPE shape_of(const PACK_RECORD &r);

// Checks that a record has exactly the fields wanted (key and count; a
// count of 0 makes a field optional). 1, or 0 after logging.
int expect_fields(const SHAPE &s, const std::string &path,
                  const std::map<std::string, int> &wanted, PACK_LOG &log);

// Lays out a field's text for its box; "" after logging a refusal.
std::string fit(const PACK_FIELD &f, const PACK_BOX &box,
                const std::string &path, PACK_LOG &log);

// A keyword's text; "" after logging a refusal.
std::string keyword(const PACK_FIELD &f, const std::string &path,
                    PACK_LOG &log);

// The spelling of a text that tells duplicates apart: lower case, single
// spaces, no line breaks.
std::string plain(const std::string &text);

// Refuses each of the answers that is the same as one before it.
void expect_distinct(const std::vector<const PACK_FIELD *> &answers,
                     const std::string &path, PACK_LOG &log);

// Items joined into a file: item 0 first, every item closed by '~';
// packed, with the spaces of question texts packed.
std::vector<uint8_t> join_items(const std::vector<std::string> &items,
                                int packed);

// Refuses a file over its capacity: 1, or -1 after logging.
int check_size(const std::string &name, size_t size, int capacity,
               const std::string &path, PACK_LOG &log);

// The text of the one-field record, of the key given, that opens a
// source: its title, item 0 of the file.
std::string title_of(const PACK_SOURCE &source, const char *key, PACK_LOG &log);

// Adds a record of these fields to a stand-in source.
void add(PACK_SOURCE &s, const std::vector<PACK_FIELD> &fields);
