// unpack.cpp -- fuzzes the content compiler's way back: data files of the
// input turned into sources and built. What builds turns back into a
// source that builds again to the same bytes.
//
// The input's parts: the question texts of file 5, the index of the home
// group, the texts, boss index and appointments of career 0, the remarks.
// A file the input does not reach, or an empty one, is the game's own.
#include "fuzz/fuzz.h"

#include "fuzz/content.h"

#include <fstream>
#include <iterator>

static const char *const NAMES[] = {"et5.qas", "et0.qax", "id0.qas",
                                    "id0.qax", "car0.ap", "et.das"};
static PACK_FILES game_files;

static void read_game_files()
{
    for (const char *name : NAMES)
    {
        std::ifstream f(std::string(DEPORTMENT_GAME_DIR) + "/" + name,
                        std::ios::binary);
        game_files[name] =
            std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (game_files.empty())
    {
        read_game_files();
    }
    fuzz_machine(0);
    PACK_FILES files = game_files;
    std::vector<FUZZ_PART> parts = fuzz_parts(data, size, std::size(NAMES));
    for (size_t i = 0; i < parts.size(); i++)
    {
        if (parts[i].size > 0)
        {
            files[NAMES[i]] = std::vector<uint8_t>(
                parts[i].data, parts[i].data + parts[i].size);
        }
    }
    for (const char *path :
         {"questions/et5.txt", "careers/career0.txt", "remarks.txt"})
    {
        // Files that lack a record or hold what the compiler never
        // writes give no source, or one it refuses.
        std::string text;
        PACK_FILES built;
        PACK_LOG log = {};
        if (content_reverse(path, files, text) < 0 ||
            content_build_text(path, text, built, log) < 0)
        {
            continue;
        }
        // Built by the compiler, it turns back into a source that builds
        // to the same bytes and turns back into itself; the first source
        // may differ where the files had what the compiler evens out,
        // such as spaces at a text's end.
        content_check_round_trip(path, built);
    }
    return 0;
}
