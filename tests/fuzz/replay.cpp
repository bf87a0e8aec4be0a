// replay.cpp -- runs a fuzz target over the inputs kept for it: each file
// named, and every file under each folder named, in name order; then the
// first once more, which must show what it showed the first time: no
// input depends on those before it.
#include "fuzz/fuzz.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

// Replays one input and gives its trace: 1, or -1 when it cannot be read.
static int replay(const std::filesystem::path &path, uint64_t &trace)
{
    // Named first, so that the input of a failure is the last one named.
    printf("%s\n", path.c_str());
    fflush(stdout);
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    if (!f.eof() && f.fail())
    {
        fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return -1;
    }
    // A copy of its own, so that reading past the input is seen.
    uint8_t *input = new uint8_t[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), input);
    LLVMFuzzerTestOneInput(input, bytes.size());
    trace = fuzz_trace();
    delete[] input;
    return 1;
}

int main(int argc, char **argv)
{
    int count = 0;
    std::filesystem::path first;
    uint64_t first_trace = 0;
    for (int i = 1; i < argc; i++)
    {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i]))
        {
            for (const auto &e :
                 std::filesystem::recursive_directory_iterator(argv[i]))
            {
                if (e.is_regular_file())
                {
                    files.push_back(e.path());
                }
            }
            std::sort(files.begin(), files.end());
        }
        else
        {
            files.push_back(argv[i]);
        }
        for (const auto &path : files)
        {
            uint64_t trace;
            if (replay(path, trace) < 0)
            {
                return 1;
            }
            if (count++ == 0)
            {
                first = path;
                first_trace = trace;
            }
        }
    }
    uint64_t again;
    if (count > 1 && replay(first, again) > 0 && again != first_trace)
    {
        fprintf(stderr,
                "%s: shown otherwise after the other inputs: something "
                "of them carried over\n",
                first.c_str());
        return 1;
    }
    printf("%d inputs replayed\n", count);
    return count > 0 ? 0 : 1;
}
