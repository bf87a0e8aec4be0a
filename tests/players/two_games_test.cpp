// two_games_test.cpp -- two copies of deportment-headless playing on one
// player folder at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

static std::string file_text(const std::string &path)
{
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The screens an interactive run has printed so far.
static std::vector<std::string> screens(const std::string &out)
{
    std::vector<std::string> found;
    for (size_t at = out.find("SCREEN\n"); at != std::string::npos;
         at = out.find("SCREEN\n", at + 1))
    {
        size_t end = out.find("END\n", at);
        if (end == std::string::npos)
        {
            break;
        }
        found.push_back(out.substr(at, end - at));
    }
    return found;
}

// Waits, as long as a busy machine needs, until the run has printed at
// least count screens and, when has is given, one that holds each of its
// texts; the screens so far and that screen ("" for none).
static std::vector<std::string>
wait_screens(const std::string &path, size_t count,
             const std::vector<std::string> &has, std::string &found)
{
    std::vector<std::string> s;
    for (int i = 0; i < 2000; i++)
    {
        s = screens(file_text(path));
        found.clear();
        for (const std::string &screen : s)
        {
            int all = !has.empty();
            for (const std::string &text : has)
            {
                all &= screen.find(text) != std::string::npos;
            }
            if (all)
            {
                found = screen;
            }
        }
        if (s.size() >= count && (has.empty() || !found.empty()))
        {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return s;
}

TEST(TwoGames, ANewPlayerNeverReplacesOneTheOtherGameMade)
{
    char tmpl[] = "/tmp/deportment-two-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    // The game's data beside the players, as in a folder of its own; a
    // player file another test leaves in the game folder for a moment
    // (the install's check plants one) is not the game's.
    std::filesystem::path game =
        std::filesystem::path(DEPORTMENT_HEADLESS).parent_path() / "game";
    for (const auto &e : std::filesystem::directory_iterator(game))
    {
        if (e.path().filename().string().rfind("plr", 0) != 0)
        {
            std::filesystem::copy(e.path(), dir / e.path().filename());
        }
    }
    // Game 1 shows the roster with every slot free and waits.
    std::string out1 = dir + "/out1";
    FILE *game1 = popen(("cd " + dir +
                         " && exec " DEPORTMENT_HEADLESS
                         " --dir . --interactive > out1 2> err1")
                            .c_str(),
                        "w");
    ASSERT_NE(game1, nullptr);
    auto send = [&](const char *tokens) {
        fputs(tokens, game1);
        fflush(game1);
    };
    std::string none;
    ASSERT_EQ(wait_screens(out1, 1, {}, none).size(), 1u);
    // Game 1 takes slot 2 and starts typing Cy.
    send("DOWN\nRET\n\"C\"\n");
    ASSERT_EQ(wait_screens(out1, 4, {}, none).size(), 4u);
    // Meanwhile game 2 makes Bob in slot 2 and plays Practice.
    std::ofstream(dir + "/keys2")
        << "DOWN RET \"Bob\" RET RET RET DOWN RET RET\n";
    std::string cmd = "cd " + dir +
                      " && " DEPORTMENT_HEADLESS
                      " --dir . --keys keys2 > out2 2> err2";
    system(cmd.c_str());
    std::vector<uint8_t> bob;
    {
        std::ifstream f(dir + "/plr2.toe", std::ios::binary);
        bob.assign(std::istreambuf_iterator<char>(f), {});
    }
    ASSERT_EQ(bob.size(), 641u);
    ASSERT_EQ(std::string((const char *)bob.data(), 4), "Bob ");
    // Game 1 ends the name and the set-up: its first save finds the slot
    // taken, says so, and shows the roster again with Bob in it.
    send("\"y\"\nRET\nRET\nRET\nDOWN\nRET\nRET\n");
    std::string roster;
    wait_screens(out1, 0, {"PLAYERS", "Bob"}, roster);
    ASSERT_FALSE(roster.empty()) << file_text(out1);
    EXPECT_NE(roster.find("|  Bob             |"), std::string::npos) << roster;
    EXPECT_NE(roster.find("Another game took that slot."), std::string::npos)
        << roster;
    // Esc leaves; Bob's file is as game 2 left it, and no file is left
    // over.
    send("ESC\nRET\n");
    EXPECT_EQ(pclose(game1), 0);
    std::vector<uint8_t> after;
    {
        std::ifstream f(dir + "/plr2.toe", std::ios::binary);
        after.assign(std::istreambuf_iterator<char>(f), {});
    }
    EXPECT_EQ(after, bob);
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
    {
        std::string n = e.path().filename().string();
        if (n.rfind("plr", 0) == 0)
        {
            names.push_back(n);
        }
    }
    EXPECT_EQ(names, std::vector<std::string>{"plr2.toe"});
    std::filesystem::remove_all(dir);
}
