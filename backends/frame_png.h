// frame_png.h -- the CGA frame written as a 320x200 PNG picture.
//
// For any backend or tool: the desktop's screenshots, the headless
// driver's snapshots, the picture converter.

#pragma once

#include <cstdint>

// Writes the frame in the colours now shown; 1 or -1.
int frame_png_write(const char *path);

// The same of a copy of a frame in the colours rgb (0x00RRGGBB for the
// pixel values 0-3), for a thread other than the program's.
int frame_png_write_of(const char *path, const uint8_t *frame,
                       const uint32_t rgb[4]);
