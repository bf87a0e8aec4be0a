// sqz_ico.cpp -- PNG icons gathered into a Windows icon file.

#include "tools/sqz/sqz_ico.h"
#include "tools/sqz/sqz_files.h"
#include "tools/sqz/sqz_png.h"

#include <cstdint>

// Builds an icon file from two buffers: head takes the directory through put16 and put32, low byte
// first, while data takes the PNG files' bytes unchanged. Each PNG is decoded only to check it and
// learn its size, then read again as raw bytes. The file is written after every PNG has passed, so
// a bad one leaves path untouched.
static void put16(std::vector<uint8_t> &out, unsigned v)
{
    out.push_back((uint8_t)(v & 0xff));
    out.push_back((uint8_t)(v >> 8 & 0xff));
}

static void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

int sqz_write_ico(const char *path, const std::vector<std::string> &pngs,
                  std::string &error)
{
    constexpr size_t HEADER = 6, ENTRY = 16;
    std::vector<uint8_t> head, data;
    put16(head, 0); // reserved
    put16(head, 1); // an icon, not a cursor
    put16(head, (unsigned)pngs.size());
    for (const std::string &png : pngs)
    {
        SQZ_COLOUR_PICTURE picture;
        std::vector<uint8_t> bytes;
        if (sqz_read_colour_png(png.c_str(), picture, error) < 0)
        {
            error = png + ": " + error;
            return -1;
        }
        if (picture.width != picture.height || picture.width > 256)
        {
            error = png + ": an icon is square and at most 256 pixels";
            return -1;
        }
        if (sqz_read_bytes(png.c_str(), bytes) < 0)
        {
            error = png + ": cannot be read";
            return -1;
        }
        head.push_back((uint8_t)(picture.width & 0xff)); // 256 as 0
        head.push_back((uint8_t)(picture.height & 0xff));
        head.push_back(0); // no palette
        head.push_back(0); // reserved
        put16(head, 1);    // colour planes
        put16(head, 32);   // bits a pixel
        put32(head, (uint32_t)bytes.size());
        // The offset counts from the start of the file and must be taken before this PNG joins
        // data. With two PNGs, the first of 1000 bytes, the offsets are 6 + 32 = 38 and 1038.
        put32(head, (uint32_t)(HEADER + ENTRY * pngs.size() + data.size()));
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    head.insert(head.end(), data.begin(), data.end());
    if (sqz_write_bytes(path, head) < 0)
    {
        error = "cannot be written";
        return -1;
    }
    return 1;
}
