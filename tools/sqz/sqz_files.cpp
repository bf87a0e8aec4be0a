// sqz_files.cpp -- whole files read and written as bytes.

#include "tools/sqz/sqz_files.h"

#include <cstdio>

// Moves whole files between disk and memory in binary mode, so that no byte is translated on the
// way.
int sqz_read_bytes(const char *path, std::vector<uint8_t> &bytes)
{
    FILE *f = fopen(path, "rb");
    if (!f)
    {
        return -1;
    }
    bytes.clear();
    uint8_t chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
    {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before fclose.
    int failed = ferror(f);
    fclose(f);
    return failed ? -1 : 1;
}

int sqz_write_bytes(const char *path, const std::vector<uint8_t> &bytes)
{
    FILE *f = fopen(path, "wb");
    if (!f)
    {
        return -1;
    }
    size_t n = fwrite(bytes.data(), 1, bytes.size(), f);
    // Buffered bytes may reach the disk only at fclose, so its result counts as well.
    int closed = fclose(f);
    return n == bytes.size() && closed == 0 ? 1 : -1;
}
