// year_bench.cpp -- a whole scripted Game year through deportment-headless
// on virtual time: how much CPU the driver spends on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

// A new player plays Politics and answers every question with the first
// answer shown, or "x" where one is typed: a year of right and wrong
// answers to its end.
static std::string year_script()
{
    std::string s = "RET \"Ann\" RET RET RET RET RET\n";
    for (int i = 0; i < 3000; i++)
    {
        s += "\"x\" RET\n";
    }
    return s;
}

static double child_cpu_seconds()
{
    struct rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

static void GameYear(benchmark::State &state)
{
    char tmpl[] = "/tmp/deportment-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/keys") << year_script();
    std::string cmd = "cd " + dir + " && rm -f run/plr*.toe && " +
                      DEPORTMENT_HEADLESS + " --dir run --keys keys > out";
    std::filesystem::copy(DEPORTMENT_GAME_DIR, dir + "/run");
    double cpu = 0;
    for (auto _ : state)
    {
        double before = child_cpu_seconds();
        int status = system(cmd.c_str());
        cpu += child_cpu_seconds() - before;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the year did not end by itself");
            break;
        }
    }
    state.counters["cpu_s_per_year"] =
        benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}
BENCHMARK(GameYear)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
