// pack_main.cpp -- deportment-pack: builds the game's data files from the
// sources, or turns data files back into sources.
//
//   deportment-pack build [--quiet] SOURCE_DIR OUT_DIR
//   deportment-pack check SOURCE_DIR
//   deportment-pack reverse DATA_DIR OUT_DIR

#include "tools/pack/pack.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

static const char *const USAGE =
    "usage: deportment-pack build [--quiet] SOURCE_DIR OUT_DIR\n"
    "       deportment-pack check SOURCE_DIR\n"
    "       deportment-pack reverse DATA_DIR OUT_DIR\n";

static int write_bytes(const std::string &path, const std::string &bytes)
{
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), (std::streamsize)bytes.size());
    return f ? 1 : -1;
}

// Writes a file only when its bytes change, so the build sees no change
// where there is none.
static int update(const std::string &path, const std::string &bytes)
{
    std::ifstream old(path, std::ios::binary);
    if (old)
    {
        std::stringstream ss;
        ss << old.rdbuf();
        if (ss.str() == bytes)
        {
            return 1;
        }
    }
    return write_bytes(path, bytes);
}

static int report(const PACK_LOG &log)
{
    for (const std::string &e : log.errors)
    {
        fprintf(stderr, "%s\n", e.c_str());
    }
    return log.errors.empty() ? 0 : 1;
}

// path made absolute, so that a command naming it runs from anywhere.
static std::string absolute(const std::string &path)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// Builds the data files from source_dir into out_dir and says so in a
// few lines, or says nothing but what is wrong when quiet; with no
// out_dir, only checks and tells the same and the details: how full each
// file is and every source and picture built as a stand-in.
static int build(const char *program, const std::string &source_dir,
                 const char *out_dir, int quiet)
{
    PACK_FILES files;
    PACK_LOG log = {};
    pack_folder(source_dir, files, log);
    if (report(log))
    {
        fprintf(stderr, "deportment-pack: %zu problem%s; nothing written\n",
                log.errors.size(), log.errors.size() == 1 ? "" : "s");
        return 1;
    }
    if (!out_dir)
    {
        for (const std::string &line : pack_summary(files, log, ""))
        {
            printf("%s\n", line.c_str());
        }
        for (const std::string &line : pack_fullness(files))
        {
            printf("%s\n", line.c_str());
        }
        if (!log.stand_in_names.empty() || !log.missing_pictures.empty())
        {
            printf("missing, built as stand-ins:\n");
        }
        for (const std::string &name : log.stand_in_names)
        {
            printf("  %s\n", name.c_str());
        }
        for (const std::string &name : log.missing_pictures)
        {
            printf("  pictures/%s.png\n", name.c_str());
        }
        return 0;
    }
    for (const auto &[name, bytes] : files)
    {
        std::string path = std::string(out_dir) + "/" + name;
        if (update(path, std::string(bytes.begin(), bytes.end())) < 0)
        {
            fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    if (quiet)
    {
        return 0;
    }
    // A bare program name was found on the PATH and is found again.
    std::string details = (strchr(program, '/') ? absolute(program) : program) +
                          " check " + absolute(source_dir);
    for (const std::string &line : pack_summary(files, log, details))
    {
        printf("%s\n", line.c_str());
    }
    return 0;
}

static int reverse(const std::string &data_dir, const std::string &out_dir)
{
    PACK_FILES files;
    for (const auto &entry : std::filesystem::directory_iterator(data_dir))
    {
        std::ifstream f(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        std::string bytes = ss.str();
        files[entry.path().filename().string()] =
            std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    std::map<std::string, std::string> sources;
    PACK_LOG log = {};
    pack_reverse(files, sources, log);
    for (const auto &[name, text] : sources)
    {
        if (write_bytes(out_dir + "/" + name, text) < 0)
        {
            fprintf(stderr, "%s/%s: cannot write\n", out_dir.c_str(),
                    name.c_str());
            return 1;
        }
    }
    return report(log);
}

int main(int argc, char **argv)
{
    std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "build" && argc == 4)
    {
        return build(argv[0], argv[2], argv[3], 0);
    }
    if (verb == "build" && argc == 5 && strcmp(argv[2], "--quiet") == 0)
    {
        return build(argv[0], argv[3], argv[4], 1);
    }
    if (verb == "check" && argc == 3)
    {
        return build(argv[0], argv[2], nullptr, 0);
    }
    if (verb == "reverse" && argc == 4)
    {
        return reverse(argv[2], argv[3]);
    }
    fputs(USAGE, stderr);
    return 2;
}
