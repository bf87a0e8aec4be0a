// main.cpp -- deportment in a web browser.
//
// The data files come with the page in the folder /game; the player files
// live in /players, which the browser's storage keeps between visits. The
// game opens every file by its plain name. The page passes --learn when
// the player has switched the learning aids on (learn_page.js).

#include "game/program.h"
#include "players/player.h"
#include "questions/learn.h"
#include "platform/dos_files.h"
#include "platform/screen_text.h"
#include "backends/web/web_aloud.h"
#include "backends/web/web_backend.h"
#include "screen/scr.h"

#include <emscripten.h>
#include <cstring>

// The screen as 25 lines of text, for the page's tests and tools, read
// with the game's glyphs as the headless driver reads it.
extern "C" EMSCRIPTEN_KEEPALIVE const char *web_screen_text()
{
    static char lines[25][41];
    static char text[25 * 41 + 1];
    screen_text_read(font8x8, lines);
    char *p = text;
    for (const auto &line : lines)
    {
        for (const char *c = line; *c; c++)
        {
            *p++ = *c;
        }
        *p++ = '\n';
    }
    *p = '\0';
    return text;
}

// The page's switch, turned while the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_learning(int on)
{
    learning_aids = on ? 1 : 0;
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
    {
        if (strcmp(argv[i], "--learn") == 0)
        {
            learning_aids = 1;
        }
    }
    web_start("/players");
    dos_file_dir("/players");
    // Player files live only in the player's folder.
    dos_read_dir("/game", is_player_file);
    web_aloud_start(font8x8);
    web_run(run_program);
}
