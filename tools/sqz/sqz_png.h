// sqz_png.h -- PNG files read as pixel values and written in the colours
// the game shows.
//
// Reading follows one rule. An indexed PNG whose pixels use only palette
// entries 0-3 gives its indices as the pixel values, whatever colours the
// entries hold; an indexed PNG that uses a later entry is refused. Any
// other PNG (RGB, RGBA, grey, with or without alpha) gives each pixel the
// value of the nearest of the four colours shown: the least squared RGB
// distance, the lower value on a tie. A fully transparent pixel is colour
// 0; other alpha is ignored. The four colours come from the machine's own
// palette table (cga_colours), so the converter and the game agree.

#pragma once

#include "tools/sqz/sqz_encode.h"

#include <cstdint>
#include <string>
#include <vector>

// The colours (0x00RRGGBB) of pixel values 0-3 for a picture's palette and
// background, as the game shows them: sets the machine to mode
// 0x04 (which clears its frame), sets the palette and reads them back.
void sqz_colours(uint8_t palette, uint8_t background, uint32_t rgb[4]);

// The pixel value whose colour in rgb lies nearest to colour (0x00RRGGBB).
int sqz_nearest(uint32_t colour, const uint32_t rgb[4]);

// Reads the PNG at path into picture by the rule above, rgb the colours
// shown. Returns 1, or -1 with error set to what is wrong with the file
// (it cannot be read, it is no PNG, it is cut short or damaged, larger
// than 320x200, an indexed PNG using entries past 3).
int sqz_read_png(const char *path, const uint32_t rgb[4], SQZ_PICTURE &picture,
                 std::string &error);

// A picture in its own colours, 0xAARRGGBB row by row.
struct SQZ_COLOUR_PICTURE
{
    int width;
    int height;
    std::vector<uint32_t> colours;
};

// Reads the PNG at path in its own colours, whatever its kind and size,
// an indexed one through its palette. Returns 1, or -1 with error set as
// sqz_read_png sets it.
int sqz_read_colour_png(const char *path, SQZ_COLOUR_PICTURE &picture,
                        std::string &error);

// Writes picture to path: indexed 1 gives a PNG of 4 palette entries, the
// colours rgb, whose indices are the pixel values; indexed 0 an RGB PNG
// in the colours rgb. Returns 1, or -1 with error set.
int sqz_write_png(const char *path, const SQZ_PICTURE &picture,
                  const uint32_t rgb[4], int indexed, std::string &error);

// Writes width x height palette indices, row by row, as an indexed PNG
// whose palette is the colours of palette (0x00RRGGBB, 1-256 entries).
// Returns 1, or -1 with error set.
int sqz_write_indexed_png(const char *path, int width, int height,
                          const std::vector<uint8_t> &indices,
                          const std::vector<uint32_t> &palette,
                          std::string &error);

// Writes width x height colours, row by row, as an RGB PNG (alpha 0:
// colours 0x00RRGGBB) or an RGBA PNG (alpha 1: colours 0xAARRGGBB).
// Returns 1, or -1 with error set.
int sqz_write_rgb_png(const char *path, int width, int height,
                      const std::vector<uint32_t> &colours, int alpha,
                      std::string &error);
