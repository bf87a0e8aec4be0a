// frame_png.cpp -- the CGA frame as a PNG picture.

#include "backends/frame_png.h"
#include "platform/cga.h"
#include "platform/platform.h"

#include <cstdio>
#include <png.h>

// Converts pixel values to RGB through a four-colour table and writes them with libpng one row at
// a time. The current frame and its colours are fetched first and passed on. Everything after that
// works from the arguments alone.
int frame_png_write(const char *path)
{
    uint32_t rgb[4];
    cga_colours(rgb);
    return frame_png_write_of(path, plat_frame(), rgb);
}

int frame_png_write_of(const char *path, const uint8_t *bytes,
                       const uint32_t rgb[4])
{
    FILE *f = fopen(path, "wb");
    if (!f)
    {
        return -1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                              nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in a later call jumps back here with a nonzero value, so a failed write
    // shares this clean-up with a failed creation.
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, 320, 200, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    uint8_t row[320 * 3];
    for (int y = 0; y < 200; y++)
    {
        for (int x = 0; x < 320; x++)
        {
            uint32_t c = rgb[cga_pixel_of(bytes, x, y)];
            row[x * 3] = (uint8_t)(c >> 16);
            row[x * 3 + 1] = (uint8_t)(c >> 8);
            row[x * 3 + 2] = (uint8_t)c;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a full disk may show only here.
    return fclose(f) == 0 ? 1 : -1;
}
