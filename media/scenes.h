// scenes.h -- the named pictures: the title, the borders and the places.

#pragma once

#include <cstdint>

// The scene code of the place picture the question loop shows, 0 = none.
extern int16_t scene_shown;

// Loads picture index and shows it at its place (pictures.h): 0-4 full
// screen, 5-9 in the place panel. A missing or short
// file shows "DISK ERROR!" on the message line.
void backload(int index);
