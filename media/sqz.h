// sqz.h -- the run-length coded pictures (.sqz) and their palettes.
//
// A picture file is an 8-byte header (byte 1 the column bound W, byte 2
// the height H, byte 3 the CGA palette 0, 1 or 0xFF for colour burst off,
// byte 4 the background) and then records of frame bytes: a pair A B, and
// when the next byte is 0 a count N, the pair drawn 1 + N times. A stored
// 0x80 draws as 0x00. Pairs fill byte columns in a serpentine, down the
// first column, up the next, and so on, until an upward column ends past
// the bound R = W + X - 1 (X the cell column the picture is drawn at).
//
// The decoder draws into the frame and nothing else: the game's loaders
// (scenes.h, figure.h) and the picture converter share it; the files
// and their places are pictures.h.

#pragma once

#include <cstdint>

constexpr int SQZ_HEADER = 8;
constexpr int SQZ_CAPACITY = 8100; // the largest picture file read
constexpr int SQZ_MIN = 30;        // a shorter file is no picture

// Draws a picture image of size bytes (header and records) with its
// top-left at byte column 2 * column and pixel row row, after setting its
// palette. Drawing stops at the end of the image and at the frame's edge.
void sqz_show(const uint8_t *data, int size, int column, int row);

// Writes one picture byte at the decoder's position and moves on.
void sqz_put(uint8_t b);

// Selects a CGA palette (0, 1, or 0xFF for colour burst off) and the
// background colour.
void set_palette(uint8_t palette, uint8_t background);
