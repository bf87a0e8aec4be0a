// pack.cpp -- fuzzes the content compiler: an input parsed as a source
// and built as its kind (a question file of the count it has, a career or
// the remarks), turned back into a source and built again. What builds
// once builds again to the same bytes, and turns back into the same
// source.
#include "fuzz/fuzz.h"

#include "fuzz/content.h"
#include "questions/data.h"

// The path of a source in a source folder, by its first record.
static std::string source_path(const PACK_SOURCE &s)
{
    std::string first = s.records.empty() || s.records[0].fields.empty()
                            ? ""
                            : s.records[0].fields[0].key;
    if (first == "title")
    {
        int file = 0;
        while (file < QUESTION_FILES - 1 &&
               question_counts[file] + 1 != (int)s.records.size())
        {
            file++;
        }
        return "questions/et" + std::to_string(file) + ".txt";
    }
    if (first == "career")
    {
        return "careers/career" + std::to_string(s.records.size() % CAREERS) +
               ".txt";
    }
    return "remarks.txt";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_machine(0);
    std::string text((const char *)data, size);
    PACK_SOURCE source;
    PACK_LOG log = {};
    if (pack_parse("fuzz.txt", text, source, log) < 0)
    {
        FUZZ_CHECK(!log.errors.empty());
        return 0;
    }
    std::string path = source_path(source);
    PACK_FILES built;
    if (content_build(path, source, built, log) < 0)
    {
        FUZZ_CHECK(!log.errors.empty());
        return 0;
    }
    FUZZ_CHECK(log.errors.empty());

    content_check_round_trip(path, built);
    return 0;
}
