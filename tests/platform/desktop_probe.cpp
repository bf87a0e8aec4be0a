// desktop_probe.cpp -- small programs run on the desktop backend for real,
// to watch what the game cannot see of it.
//
//   desktop_probe clock WIDTH HEIGHT
//       changes the whole frame and then reads the BIOS count through two
//       ticks, a hundred times, in a window of that size: every tick must
//       be seen, as a program counting ticks to a second mark needs.
//
// Each prints what it saw and exits 0 when all was as it should be.
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

int main(int argc, char **argv)
{
    int clock = argc == 4 && !strcmp(argv[1], "clock");
    if (!clock || sdl_start() < 0)
    {
        fprintf(stderr, "usage: desktop_probe clock WIDTH HEIGHT, on a "
                        "display\n");
        return 2;
    }
    // The program's first window.
    SDL_SetWindowSize(SDL_GetWindowFromID(1), atoi(argv[2]), atoi(argv[3]));
    sdl_run(clock_probe);
}
