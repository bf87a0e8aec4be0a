// sqz_files.h -- whole files read and written as bytes, for the picture
// tool's commands.

#pragma once

#include <cstdint>
#include <vector>

// Reads the file at path into bytes: 1, or -1 when it cannot be read.
int sqz_read_bytes(const char *path, std::vector<uint8_t> &bytes);

// Writes bytes to the file at path: 1, or -1 when it cannot be written.
int sqz_write_bytes(const char *path, const std::vector<uint8_t> &bytes);
