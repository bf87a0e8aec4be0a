// report.cpp -- what the build says of the content: how full the files
// are, and the summary with the stand-ins named in a few words.

#include "tools/pack/pack.h"
#include "questions/data.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

// Splits "questions/et17.txt" into "questions/et", 17 and ".txt"; the
// number is -1 when the name has none before its extension.
static void split_number(const std::string &name, std::string &stem,
                         int &number, std::string &extension)
{
    size_t dot = name.rfind('.');
    // A dot with a slash after it belongs to a folder, so "a.b/c7" has no extension and its 7 is
    // found at the end.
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
    // atoi stops by itself at the dot or at the end of the string.
    number = digits < dot ? atoi(name.c_str() + digits) : -1;
    extension = name.substr(dot);
}

// Consecutive numbers of one stem and extension become a range: et3.txt, et4.txt, et5.txt and
// remarks.txt give "et3-5.txt, remarks.txt". Only neighbours in the list are joined, so names
// should come in the order of their numbers.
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
        // Without first >= 0, a name with no number (-1) would run on into number 0: "x.txt" and
        // "x0.txt" would be joined.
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
        // j is at least i + 1, so each pass takes one name or more.
        i = j;
    }
    return out;
}

static int capacity_of(const std::string &name)
{
    // Tested first, as this name would also pass the "et" test below; the .qax test stands before
    // that one for the same reason.
    if (name == "et.das")
    {
        return REMARKS_CAPACITY;
    }
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".qax") == 0)
    {
        return name[0] == 'e' ? QUESTION_INDEX_CAPACITY : BOSS_INDEX_CAPACITY;
    }
    if (name.compare(0, 2, "et") == 0)
    {
        return QUESTION_TEXT_CAPACITY;
    }
    if (name.compare(0, 2, "id") == 0)
    {
        return CAREER_TEXT_CAPACITY;
    }
    // What is left is taken for an appointments file, such as car3.ap. An "index:" entry would end
    // here too, so pack_indexes has to gather those before the files are reported.
    return APPOINTMENT_CAPACITY;
}

std::vector<std::string> pack_fullness(const PACK_FILES &files)
{
    std::vector<std::string> lines;
    for (const auto &[name, bytes] : files)
    {
        int cap = capacity_of(name);
        char buf[96];
        // The percentage is rounded down: 4095 of 4096 bytes shows as 99%, so 100% does not appear
        // before a file is full.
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
    // The sources are one for each question file, one for each career, and the remarks.
    lines.push_back("content: " + std::to_string(log.stand_in_names.size()) +
                    " of " + std::to_string(QUESTION_FILES + CAREERS + 1) +
                    " sources and " +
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
                     [](const auto &a, const auto &b) {
                         // Compares size / capacity without dividing: 30 of 40 bytes stands before
                         // 50 of 100, as 30 * 100 = 3000 is more than 50 * 40 = 2000. Whole
                         // percents would make ties of files that differ slightly.
                         return a.second * (size_t)capacity_of(b.first) >
                                b.second * (size_t)capacity_of(a.first);
                     });
    std::string fullest;
    for (size_t i = 0; i < full.size() && i < 3; i++)
    {
        fullest +=
            (i ? ", " : "") + full[i].first + " " +
            std::to_string(full[i].second * 100 / capacity_of(full[i].first)) +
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
