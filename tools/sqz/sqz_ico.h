// sqz_ico.h -- PNG icons gathered into a Windows icon file.
//
// An .ico file is a directory of pictures, one entry a size: here each a
// PNG file kept whole, as Windows takes them since Vista. The entries
// name each picture's width and height (0 for 256) and its bytes' length
// and place in the file.

#pragma once

#include <string>
#include <vector>

// Writes the PNG files of pngs, each square and at most 256 pixels, into
// the icon file at path, in their order. Returns 1, or -1 with error set
// (a file unread, no PNG, not square or too large, path unwritten).
int sqz_write_ico(const char *path, const std::vector<std::string> &pngs,
                  std::string &error);
