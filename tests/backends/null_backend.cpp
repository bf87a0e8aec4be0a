// null_backend.cpp -- the game on the smallest backend the seam takes:
// the four functions every backend must give the machine, a main that
// sets the folders and runs the program, and nothing more.
//
//   null_backend RUN_DIR GAME_DIR KEY...
//
// The player files live in RUN_DIR, the data files come from GAME_DIR,
// and each KEY is a BIOS key word in hex (1c0d is RETURN), pressed when
// the program next asks for a key. The frame is never shown, the speaker
// never heard, and the clock is virtual. Exit codes: the program's own
// (0), 2 for a wrong command line, 3 when the program asks for a key
// after the last.
//
// A backend for a real host starts from here: where each function below
// stands still, it shows the frame, waits for its host and hears it.

#include "game/program.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "players/player.h"

#include <cstdio>
#include <cstdlib>

static char **keys; // the key words still to press
static int keys_left;

// How keys arrive: the program asks for one and the BIOS buffer is empty.
// A host would show the frame here (plat_frame, cga_colours), pump its
// events and sleep until one comes, then push the keys it brought.
void backend_keys_wanted()
{
    if (keys_left == 0)
    {
        fprintf(stderr, "null_backend: the program waits for a key after "
                        "the last\n");
        exit(3);
    }
    keyboard_push((uint16_t)strtoul(*keys++, nullptr, 16));
    keys_left--;
}

// What time it is: a tick later at each read, so that every pause and
// note passes at once. A host would read its own clock here
// (backends/host_clock.h) and may sleep until the next tick is due.
uint32_t plat_ticks()
{
    static uint32_t ticks;
    ticks = (ticks + 1) % PLAT_TICKS_A_DAY;
    return ticks;
}

// Where the speaker sounds: nowhere. A host would read pit_speaker
// (platform/pit.h) here and make its sound (backends/speaker_sound.h).
void backend_speaker_changed(int)
{
}

// How the program ends: a host would close its window or terminal first.
void plat_exit(int code)
{
    exit(code);
}

int main(int argc, char **argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: null_backend RUN_DIR GAME_DIR KEY...\n");
        return 2;
    }
    keys = argv + 3;
    keys_left = argc - 3;
    // The game opens every file by its plain name: the player files in
    // the run's folder, the data files from the game folder.
    dos_file_dir(argv[1]);
    dos_read_dir(argv[2], is_player_file);
    run_program();
}
