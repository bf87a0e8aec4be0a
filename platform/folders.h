// folders.h -- where a backend finds the game's data files and keeps the
// player files on the host.

#pragma once

#include <string>

// The player's own folder for player files, $XDG_DATA_HOME/deportment
// (normally ~/.local/share/deportment), made if it is missing.
std::string player_folder();

// The game folder of data files for a program at exe_dir: the build's
// folder "game" beside it, or the installed share/deportment/game.
std::string data_folder(const std::string &exe_dir);

// The folder of the running program, with a trailing '/'.
std::string program_folder();
