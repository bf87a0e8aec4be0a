// read_pictures.h -- the pictures on the screen told by their names.
//
// A picture is named as the game opens its file; the figure's face by
// the frame it shows, recognised at the figure's place from the frames
// of the set the game loaded last, as the game's decoder draws them.

#pragma once

#include "backends/reading/reading.h"

// Draws each figure frame file with the game's decoder, to know it on
// the screen; the machine is put back as at power-on after.
void pictures_learn();

// The game has opened the file name: a picture about to be drawn, or a
// frame of the figure set it loads.
void pictures_opened(const char *name);

// Tells say the pictures just shown: the one opened last, and the
// figure's face when it has changed (its first face after it is loaded,
// then each reaction; the return to the first is not told). Returns the
// lines told.
int pictures_tell(READ_LINE say);
