// scenes.h -- the named pictures: the title, the borders and the places.

#pragma once

#include <cstdint>

// The scene code of the place picture the question loop shows, 0 = none.
extern int16_t scene_shown;

// Loads picture index and shows it at its place: 0-4 full screen, 5-9 in
// the place panel at cell column 18, pixel row 16. A missing or short
// file shows "DISK ERROR!" on the message line.
void backload(int index);
