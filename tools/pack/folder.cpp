// folder.cpp -- a source folder built whole: the names it may hold, the
// sources read from it and the pictures it lacks.

#include "tools/pack/pack.h"
#include "media/pictures.h"
#include "questions/data.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

static int read_text(const std::string &path, std::string &text)
{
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
    std::string text;
    if (read_text(path, text) < 0)
    {
        return 0;
    }
    return pack_parse(path, text, source, log);
}

std::vector<std::string> pack_picture_names()
{
    std::vector<std::string> names;
    for (int i = 0; i < PICTURE_FILES; i++)
    {
        names.push_back(picture_file(i).name);
    }
    return names;
}

// n when text is the number n written plainly (no sign, no leading 0) and
// n lies in 0..last; -1 otherwise.
static int plain_number(const std::string &text, int last)
{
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
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    {
        return 0;
    }
    std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return plain_number(digits, last) >= 0;
}

// Why a file of the source folder (path relative to it: NAME or
// FOLDER/NAME) is not one the build knows; empty when it is.
static std::string unknown_file(const std::string &rel)
{
    size_t slash = rel.find('/');
    std::string folder = slash == std::string::npos ? "" : rel.substr(0, slash);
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
    fs::recursive_directory_iterator it(source_dir, ec);
    std::vector<std::string> found;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.')
        {
            if (it->is_directory(ec))
            {
                it.disable_recursion_pending();
            }
            continue;
        }
        std::string rel =
            it->path().lexically_relative(source_dir).generic_string();
        if (!it->is_directory(ec))
        {
            found.push_back(rel);
        }
        else if (rel.compare(0, 8, "desktop/") != 0 &&
                 (it.depth() > 0 || (rel != "questions" && rel != "careers" &&
                                     rel != "pictures" && rel != "desktop")))
        {
            // A folder of its own, once for all it holds.
            found.push_back(rel + "/");
            it.disable_recursion_pending();
        }
    }
    std::sort(found.begin(), found.end());
    for (const std::string &rel : found)
    {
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

// Builds one kind of file, number n, from its source or a stand-in.
typedef int (*PACK_BUILD)(int n, const PACK_SOURCE *source, PACK_FILES &files,
                          PACK_LOG &log);

// Builds from the source at path, or a stand-in when there is none; a
// source that does not parse is left out, its faults logged.
static void build_source(const std::string &path, int n, PACK_BUILD build,
                         PACK_FILES &files, PACK_LOG &log)
{
    PACK_SOURCE s;
    int got = load_source(path, s, log);
    if (got >= 0)
    {
        build(n, got ? &s : nullptr, files, log);
    }
}

static int build_remarks(int, const PACK_SOURCE *source, PACK_FILES &files,
                         PACK_LOG &log)
{
    return pack_remarks(source, files, log);
}

int pack_folder(const std::string &source_dir, PACK_FILES &files, PACK_LOG &log)
{
    size_t errors = log.errors.size();
    check_names(source_dir, log);
    for (int f = 0; f < QUESTION_FILES; f++)
    {
        build_source(source_dir + "/questions/et" + std::to_string(f) + ".txt",
                     f, pack_question_file, files, log);
    }
    pack_indexes(files);
    for (int c = 0; c < CAREERS; c++)
    {
        build_source(source_dir + "/careers/career" + std::to_string(c) +
                         ".txt",
                     c, pack_career, files, log);
    }
    build_source(source_dir + "/remarks.txt", 0, build_remarks, files, log);
    for (const std::string &name : pack_picture_names())
    {
        std::error_code ec;
        if (!std::filesystem::exists(source_dir + "/pictures/" + name + ".png",
                                     ec))
        {
            log.missing_pictures.push_back(name);
        }
    }
    return log.errors.size() == errors ? 1 : -1;
}
