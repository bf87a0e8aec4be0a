// sqz_encode.h -- pictures of pixel values coded as .sqz images, and the
// sizes the game accepts.
//
// The encoder lists a picture's frame bytes in the order the game's
// decoder draws them: byte columns of 4 pixels, the first from the top
// down, the next from the bottom up, and so on, starting at byte column
// 2 * column. Consecutive bytes form pairs, and a run of equal pairs is
// one record A B 0x00 N (1 + N pairs, at most 256) or, for a single pair,
// just A B. A frame byte 0 is stored as 0x80, which the decoder draws as
// 0; the frame byte 0x80 itself (a colour-2 pixel and three of colour 0)
// has no code and is stored as 0.
//
// The header's column bound is W = column + n for n byte columns: the
// decoder adds the cell column, not the byte column, to W.

#pragma once

#include "media/pictures.h"

#include <cstdint>
#include <string>
#include <vector>

// The sizes the game reads: a picture file of 30 to 8100 bytes, a figure
// frame of 160 to 680 bytes. Shorter images are padded, longer refused.
constexpr int SQZ_PICTURE_MIN = 30;
constexpr int SQZ_PICTURE_MAX = 8100;
constexpr int SQZ_FIGURE_MIN = 160;
constexpr int SQZ_FIGURE_MAX = 680;

// Pairs in one run record: the count byte N stands for 1 + N pairs.
constexpr int SQZ_RUN_MAX = 256;

// A picture as pixel values, row by row from the top.
struct SQZ_PICTURE
{
    int width;                   // pixels, a multiple of 4
    int height;                  // pixel rows, 1-200
    std::vector<uint8_t> pixels; // width * height values 0-3
};

// Where a picture is drawn and in which colours.
struct SQZ_PLACE
{
    int column;         // cell column 0-39; byte column 2 * column
    int row;            // pixel row of the top, 0-199
    uint8_t palette;    // 0, 1, or 0xFF for colour burst off
    uint8_t background; // the BIOS background value
};

// The kinds of the game's pictures: each is drawn at its place of
// PICTURE_PLACES and has its size. A full picture (the title, the
// borders) is the whole screen; a place fills the place panel; a figure
// frame is drawn beside the questions and may be smaller than the area
// kept for it. Any other picture may be drawn anywhere, at any size that
// stays on the screen.
enum SQZ_KIND
{
    SQZ_ANY,
    SQZ_FULL = 1 + PICTURE_FULL,
    SQZ_PLACE_PANEL = 1 + PICTURE_PANEL,
    SQZ_FIGURE_FRAME = 1 + PICTURE_FIGURE
};

// Where a picture of kind is drawn (SQZ_ANY: cell column 0, row 0).
void sqz_kind_place(int kind, int &column, int &row);

// The name of a kind in messages: "a full picture", "a place", "a figure
// frame"; "a picture" for SQZ_ANY.
const char *sqz_kind_name(int kind);

// Checks that picture has the size of its kind; name names it in the
// message ("place1 is 200 pixels wide; a place is at most 176"). Returns
// 1, or -1 with error set.
int sqz_check_kind(const SQZ_PICTURE &picture, int kind,
                   const std::string &name, std::string &error);

// Codes picture, drawn at place, as a .sqz image (header and records)
// into image; an odd number of byte columns gains a column of colour 0 on
// the right. Returns the image's size, or -1 with error set when the
// picture is malformed, W would pass 255 or the area leaves the screen.
// replaced counts the frame bytes 0x80 stored as 0x00.
int sqz_encode(const SQZ_PICTURE &picture, const SQZ_PLACE &place,
               std::vector<uint8_t> &image, int &replaced, std::string &error);

// Appends pairs 0x80 0x80 to image until it holds at least minimum
// bytes. The decoder stops at the picture's last column and never reads
// them.
void sqz_pad(std::vector<uint8_t> &image, int minimum);

// Holds image to the sizes minimum-maximum: pads a short one and refuses
// a long one. Returns the size, or -1 with error set.
int sqz_limit(std::vector<uint8_t> &image, int minimum, int maximum,
              std::string &error);

// The byte columns the decoder draws for a column bound w at cell column
// column: the first even count that takes it past the bound, at least 2.
int sqz_byte_columns(int w, int column);

// The frame byte of 4 pixel values, the leftmost in the top two bits.
uint8_t sqz_frame_byte(const uint8_t *pixels);

// The pixel values of the frame rectangle of width x height pixels with
// its top-left at pixel (x, y); x is a multiple of 4 and the rectangle
// lies on the screen.
SQZ_PICTURE sqz_grab(const uint8_t *frame, int x, int y, int width, int height);
