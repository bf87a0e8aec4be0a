// null_backend_test.cpp -- the game played on the null backend, which
// gives the machine only what platform/backend.h asks of a backend: it
// links, runs a game from the roster to the closing for a few keys and
// saves the player.

#include "common/fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

TEST(NullBackend, PlaysAGameToItsEndOnWhatTheSeamAsks)
{
    // A new player in the first slot, the set-up's first choices (a
    // Game), then Esc at the appointments, Quit, and a key at the end.
    std::vector<uint16_t> words = {W_RET};
    for (const char *c = "Ann"; *c; c++)
    {
        words.push_back(key_word_of_char((unsigned char)*c));
    }
    for (uint16_t w : {W_RET, W_RET, W_RET, W_RET, W_RET, W_RET, W_ESC, W_DOWN,
                       W_RET, W_RET})
    {
        words.push_back(w);
    }
    char tmpl[] = "/tmp/deportment-null-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string cmd = std::string(DEPORTMENT_NULL_BACKEND) + " " + dir + " " +
                      DEPORTMENT_GAME_DIR;
    for (uint16_t w : words)
    {
        char hex[8];
        snprintf(hex, sizeof hex, " %04x", w);
        cmd += hex;
    }
    int status = system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: it asked for more keys";

    // The player saved in the run's folder, and nothing else there.
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
    {
        names.push_back(entry.path().filename());
    }
    EXPECT_EQ(names, std::vector<std::string>{"plr1.toe"});
    std::vector<uint8_t> record = read_file(dir + "/plr1.toe");
    ASSERT_EQ(record.size(), 641u);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 4), "Ann ");
    std::filesystem::remove_all(dir);
}
