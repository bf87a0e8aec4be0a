// leftover_bench.cpp -- saves killed at random moments: how many leave a
// temp file behind, and how many such files are left after all rounds.
//
//     build/tests/leftover_bench [ROUNDS]
//
// Each round a child process saves slot 1 over and over in a folder of
// its own and is killed with SIGKILL after a random few hundred
// microseconds, while a second child saves all along; the files the
// folder holds besides plr1.toe are counted after each kill.
#include "backends/headless/headless.h"
#include "players/player.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

static int leftovers(const std::string &dir)
{
    int n = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir))
    {
        n += e.path().filename() != "plr1.toe";
    }
    return n;
}

static pid_t saver(const std::string &dir)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        headless_reset();
        headless_set_dir(dir.c_str());
        player_slot = 1;
        for (;;)
        {
            player.score++;
            save_player();
        }
    }
    return pid;
}

int main(int argc, char **argv)
{
    int rounds = argc > 1 ? atoi(argv[1]) : 1000;
    char tmpl[] = "/tmp/deportment-leftovers-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::mt19937 rng(1);
    pid_t steady = saver(dir);
    int rounds_leaving = 0, most = 0;
    for (int r = 0; r < rounds; r++)
    {
        int before = leftovers(dir);
        pid_t pid = saver(dir);
        usleep(200 + rng() % 800);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        int after = leftovers(dir);
        rounds_leaving += after > before;
        most = after > most ? after : most;
    }
    kill(steady, SIGKILL);
    waitpid(steady, nullptr, 0);
    int left = leftovers(dir);
    printf("rounds %d\nkills_that_left_a_file %d\nmost_files_at_once %d\n"
           "files_left_at_the_end %d\n",
           rounds, rounds_leaving, most, left);
    std::filesystem::remove_all(dir);
    return 0;
}
