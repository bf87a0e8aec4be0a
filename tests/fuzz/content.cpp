// content.cpp -- one source built and turned back on its own.
#include "fuzz/content.h"
#include "fuzz/fuzz.h"

#include "questions/data.h"

// The number in a path such as "questions/et12.txt", or -1.
static int path_number(const std::string &path, const std::string &stem)
{
    if (path.compare(0, stem.size(), stem) != 0)
    {
        return -1;
    }
    // atoi stops at the dot, so "questions/et12.txt" gives 12; a path with no digits after the
    // stem gives 0, not -1.
    return atoi(path.c_str() + stem.size());
}

// The order of the names matters for a question file: content_build takes the second one as the
// index to write. Files numbered below NATIONAL_FILES share et0.qax, the rest et1.qax.
std::vector<std::string> content_files(const std::string &path)
{
    int n = path_number(path, "questions/et");
    if (n >= 0)
    {
        return {"et" + std::to_string(n) + ".qas",
                n < NATIONAL_FILES ? "et0.qax" : "et1.qax"};
    }
    n = path_number(path, "careers/career");
    if (n >= 0)
    {
        std::string c = std::to_string(n);
        return {"id" + c + ".qas", "id" + c + ".qax", "car" + c + ".ap"};
    }
    return {"et.das"};
}

int content_build(const std::string &path, const PACK_SOURCE &source,
                  PACK_FILES &files, PACK_LOG &log)
{
    int n = path_number(path, "questions/et");
    if (n >= 0)
    {
        if (pack_question_file(n, &source, files, log) < 0)
        {
            return -1;
        }
        // The records come back under a key such as "index:12", which is no file's name. They are
        // moved behind first_index_record(n) zeroed records, and the key is erased so that files
        // keeps only names content_files knows.
        std::string records = "index:" + std::to_string(n);
        std::vector<uint8_t> index((size_t)INDEX_RECORD * first_index_record(n),
                                   0);
        index.insert(index.end(), files[records].begin(), files[records].end());
        files.erase(records);
        // This replaces the whole index, so a second question file of the same group built into
        // the same files would drop the first one's records.
        files[content_files(path)[1]] = index;
        return 1;
    }
    n = path_number(path, "careers/career");
    if (n >= 0)
    {
        return pack_career(n, &source, files, log);
    }
    return pack_remarks(&source, files, log);
}

int content_build_text(const std::string &path, const std::string &text,
                       PACK_FILES &files, PACK_LOG &log)
{
    PACK_SOURCE source;
    if (pack_parse(path, text, source, log) < 0)
    {
        return -1;
    }
    return content_build(path, source, files, log);
}

int content_reverse(const std::string &path, const PACK_FILES &files,
                    std::string &text)
{
    PACK_FILES own;
    for (const std::string &name : content_files(path))
    {
        if (!files.count(name))
        {
            return -1;
        }
        own[name] = files.at(name);
    }
    // The other sources have no files here; only this one is wanted.
    std::map<std::string, std::string> sources;
    // The result of pack_reverse is not looked at; whether it worked is judged by path being among
    // the sources.
    PACK_LOG log = {};
    pack_reverse(own, sources, log);
    if (!sources.count(path))
    {
        return -1;
    }
    text = sources[path];
    return 1;
}

void content_check_round_trip(const std::string &path, const PACK_FILES &built)
{
    std::string back;
    FUZZ_CHECK(content_reverse(path, built, back) == 1);
    PACK_FILES rebuilt;
    PACK_LOG log = {};
    FUZZ_CHECK(content_build_text(path, back, rebuilt, log) == 1);
    // The maps are compared whole, names as well as bytes, so an extra entry in built fails here
    // too.
    FUZZ_CHECK(rebuilt == built);
    std::string again;
    FUZZ_CHECK(content_reverse(path, rebuilt, again) == 1);
    FUZZ_CHECK(again == back);
}
