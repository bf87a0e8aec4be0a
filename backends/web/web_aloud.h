// web_aloud.h -- the screen read aloud on the page: the reading's lines
// (backends/reading) go into the page's live region, for a screen
// reader to speak and a transcript to show.

#pragma once

#include <cstdint>

// Starts the reading with the game's glyphs and watches the game's file
// opens for the pictures' names. The data folder must be set.
void web_aloud_start(const uint8_t (*glyphs)[8]);

// Tells the page what has newly appeared, if the frame has changed since
// last told: at each poll, where the canvas is shown.
void web_aloud_show();
