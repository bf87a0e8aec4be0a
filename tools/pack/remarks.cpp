// remarks.cpp -- the remarks file et.das: the figure's remarks and the
// announcements.

#include "tools/pack/records.h"
#include "questions/data.h"

const REMARK_KIND remark_kinds[REMARK_KINDS] = {
    {"wrong", WRONG_REMARK, WRONG_REMARKS, 0},
    {"right", RIGHT_REMARK, RIGHT_REMARKS, 0},
    {"almost", ALMOST_REMARK, ALMOST_REMARKS, 0},
    {"streak", STREAK_REMARK, STREAK_REMARKS, 0},
    {"before-tip", TIP_ANNOUNCEMENT, 1, 1},
    {"boss-wrong", BOSS_WRONG_ANNOUNCEMENT, 1, 1},
    {"before-boss", BOSS_ANNOUNCEMENT, 1, 1},
    {"before-invitation", INVITATION_ANNOUNCEMENT, 1, 1},
};

static PACK_SOURCE stand_in_remarks()
{
    PACK_SOURCE s;
    s.path = "(stand-in remarks)";
    std::vector<PACK_FIELD> f;
    for (const REMARK_KIND &k : remark_kinds)
    {
        for (int n = k.first; n < k.first + k.count; n++)
        {
            f.push_back({k.key, "Stand-in " + std::to_string(n), 0});
        }
    }
    // One record can hold them all, since pack_remarks goes by keys and not by where records end.
    add(s, f);
    return s;
}

static int is_remark_key(const std::string &key)
{
    for (const REMARK_KIND &k : remark_kinds)
    {
        if (key == k.key)
        {
            return 1;
        }
    }
    return 0;
}

// Refuses the fields whose key names no kind of remark.
static void refuse_unknown(
    const std::map<std::string, std::vector<const PACK_FIELD *>> &by_key,
    const std::string &path, PACK_LOG &log)
{
    for (const auto &[key, fields] : by_key)
    {
        // Known keys are passed over first because pack_remarks leaves empty lists for those
        // without fields; an unknown key was entered by a field, so fields[0] exists.
        if (!is_remark_key(key))
        {
            refuse(log, path, fields[0]->line,
                   "'" + key +
                       "' is not a "
                       "kind of remark");
        }
    }
}

int pack_remarks(const PACK_SOURCE *source, PACK_FILES &files, PACK_LOG &log)
{
    // Declared out here because source, path and by_key may point into it until the end.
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
    for (const PACK_RECORD &r : source->records)
    {
        for (const PACK_FIELD &f : r.fields)
        {
            by_key[f.key].push_back(&f);
        }
    }
    // The file begins with the section mark, so remark n and announcement
    // n are one item: "|~1~2~...~20~".
    std::vector<std::string> items(REMARK_ITEMS + 1);
    items[0] = "|";
    for (const REMARK_KIND &k : remark_kinds)
    {
        // [] makes an empty list for a kind without fields, which then counts as 0 texts.
        std::vector<const PACK_FIELD *> &fields = by_key[k.key];
        if ((int)fields.size() != k.count)
        {
            refuse(log, path, fields.empty() ? 1 : fields[0]->line,
                   std::to_string(fields.size()) + " '" + k.key +
                       "' texts; the remarks have " + std::to_string(k.count));
            continue;
        }
        for (int i = 0; i < k.count; i++)
        {
            // Order in the source decides the number: the second 'wrong' text becomes item
            // WRONG_REMARK + 1.
            items[k.first + i] =
                fit(*fields[i], k.announcement ? BOX_ANNOUNCEMENT : BOX_MESSAGE,
                    path, log);
        }
    }
    refuse_unknown(by_key, path, log);
    std::vector<uint8_t> bytes = join_items(items, 0);
    check_size("et.das", bytes.size(), REMARKS_CAPACITY, path, log);
    if (log.errors.size() != errors)
    {
        return -1;
    }
    files["et.das"] = bytes;
    return 1;
}
