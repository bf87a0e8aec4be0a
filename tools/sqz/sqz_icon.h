// sqz_icon.h -- the installed page's icons from a picture: its pixels
// scaled up by a whole number, each a square block of one colour, and
// centred on a square of the icon's size.
//
// An icon for any background keeps the picture's transparency around
// it. A maskable one, which the system may cut to a circle or any other
// shape, lies on opaque black, the picture over it, with every pixel
// that shows (alpha not 0) inside the circle of four fifths of the
// icon's size about its centre.

#pragma once

#include "tools/sqz/sqz_png.h"

#include <string>

// The picture as an icon of size x size pixels at the largest whole scale
// that fits, which scale is set to. Returns 1, or -1 with error set when
// the picture fits at no scale.
int sqz_icon(const SQZ_COLOUR_PICTURE &picture, int size, int maskable,
             SQZ_COLOUR_PICTURE &icon, int &scale, std::string &error);
