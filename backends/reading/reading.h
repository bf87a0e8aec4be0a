// reading.h -- the screen read as plain lines, for screen readers and
// Braille displays: a service of the host, for any backend to give.
//
// The host hands the reading the names of the files the game opens and,
// at each of its polls, the moment to look at the machine's frame; the
// reading hands back lines of text, each when it has newly appeared: the
// name of a picture just drawn ("the office", "the lady smiles"), then
// the texts of the screen in reading order (read_screen.h). No cursor
// addressing and no colours; nothing here needs a terminal.

#pragma once

#include <cstdint>

// Where the lines go: one a call, without its newline.
using READ_LINE = void (*)(const char *line);

// Starts the reading: the cells are read with glyphs (codes 0-0x9F, 8
// bytes each) and the lines go to say. The figures' frames are learnt
// first, each drawn with the game's decoder from the files the machine's
// file services find (the run and data folders must be set); the machine
// is put back as at power-on after.
void reading_start(const uint8_t (*glyphs)[8], READ_LINE say);

// The game has opened the file name for reading: a picture it is about
// to draw, or a figure set it loads.
void reading_opened(const char *name);

// Tells what has appeared if the frame has changed since last told: the
// pictures, then the texts. Returns the lines told.
int reading_show();

// Tells a line of the host's own (the bell's state).
void reading_say(const char *line);
