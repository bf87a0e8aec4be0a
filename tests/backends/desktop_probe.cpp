// desktop_probe.cpp -- small programs run on the desktop backend for real,
// to watch what the game cannot see of it.
//
//   desktop_probe clock WIDTH HEIGHT
//       changes the whole frame and then reads the BIOS count through two
//       ticks, a hundred times, in a window of that size: every tick must
//       be seen, as a program counting ticks to a second mark needs.
//   desktop_probe sound
//       sounds a note twice: the sound card is open while the speaker
//       sounds and closed again once it has been silent a while.
//
// Each prints what it saw and exits 0 when all was as it should be.
#include "platform/platform.h"
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

static void clock_probe()
{
    plat_set_mode(0x04);
    uint32_t last = plat_ticks();
    int seen = 0, skipped = 0;
    for (int round = 0; round < 100; round++)
    {
        // A new picture every round: the window is drawn whole again.
        memset(plat_frame(), round & 1 ? 0x55 : 0xAA, PLAT_FRAME_SIZE);
        for (int turns = 0; turns < 2;)
        {
            uint32_t t = plat_ticks();
            if (t != last)
            {
                seen++;
                skipped += (int)(t - last) - 1;
                last = t;
                turns++;
            }
        }
    }
    printf("%d ticks skipped, %d seen\n", skipped, seen);
    fflush(stdout);
    plat_exit(skipped == 0 ? 0 : 1);
}

// Threads of this process that SDL plays sound on.
static int sound_threads()
{
    int n = 0;
    DIR *tasks = opendir("/proc/self/task");
    while (struct dirent *t = tasks ? readdir(tasks) : nullptr)
    {
        char path[300], name[32] = "";
        snprintf(path, sizeof path, "/proc/self/task/%s/comm", t->d_name);
        if (FILE *f = fopen(path, "r"))
        {
            n += fgets(name, sizeof name, f) && !strncmp(name, "SDLAudioP", 9);
            fclose(f);
        }
    }
    if (tasks)
    {
        closedir(tasks);
    }
    return n;
}

static void wait_ticks(int n)
{
    uint32_t t = plat_ticks();
    while (plat_ticks() - t < (uint32_t)n)
    {
    }
}

static void sound_probe()
{
    int ok = 1;
    wait_ticks(1);
    for (int note = 0; note < 2; note++)
    {
        int before = sound_threads();
        plat_timer_control(0xB6);
        plat_timer2_data(2712 & 0xFF);
        plat_timer2_data(2712 >> 8);
        plat_speaker_port_out(plat_speaker_port_in() | 3);
        wait_ticks(4);
        int sounding = sound_threads();
        plat_speaker_port_out(plat_speaker_port_in() & ~3);
        wait_ticks(25); // 1.4 s
        int after = sound_threads();
        printf("note %d: sound threads %d before, %d while it sounds, %d "
               "after\n",
               note + 1, before, sounding, after);
        ok &= before == 0 && sounding == 1 && after == 0;
    }
    fflush(stdout);
    plat_exit(ok ? 0 : 1);
}

int main(int argc, char **argv)
{
    int clock = argc == 4 && !strcmp(argv[1], "clock");
    int sound = argc == 2 && !strcmp(argv[1], "sound");
    if (!(clock || sound) || sdl_start() < 0)
    {
        fprintf(stderr, "usage: desktop_probe clock WIDTH HEIGHT | sound, "
                        "on a display\n");
        return 2;
    }
    if (clock)
    {
        // The program's first window.
        SDL_SetWindowSize(SDL_GetWindowFromID(1), atoi(argv[2]), atoi(argv[3]));
    }
    sdl_run(clock ? clock_probe : sound_probe);
}
