// folders.h -- where a backend finds the game's data files and keeps the
// player files on the host.

#pragma once

#include <string>

// The player's own folder for player files, made if it is missing:
// $XDG_DATA_HOME/deportment (normally ~/.local/share/deportment), or on
// Windows %APPDATA%\deportment.
std::string player_folder();

// The game folder of data files for the running program: the folder
// "game" beside the program, where a build leaves it, else the installed
// one, share/deportment/game beside the program's folder
// (DEPORTMENT_INSTALLED_GAME_DIR, relative to the program's folder).
std::string data_folder();

// The folder of the running program, with a trailing '/' (on Windows
// '\').
std::string program_folder();
