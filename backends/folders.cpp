// folders.cpp -- the host folders of data and player files.

#include "backends/folders.h"
#include "backends/host_system.h"

std::string data_folder()
{
    // A build leaves its game folder beside the programs it builds; an
    // install keeps it by its own layout, the same from wherever the
    // install was moved to.
    std::string here = program_folder();
    if (host_is_folder(here + "game"))
    {
        return here + "game";
    }
    return here + DEPORTMENT_INSTALLED_GAME_DIR;
}
