// sqz_icon.cpp -- a picture scaled up whole into a square icon.

#include "tools/sqz/sqz_icon.h"

// Whether the picture at scale k, centred on size x size, fits: within
// the square, and for a maskable icon with each corner of the block of
// every pixel that shows within the circle of radius 2/5 size about the
// centre. Distances are in half pixels, the circle's radius 4/5 size, so
// that the comparison is of whole numbers.
static int fits(const SQZ_COLOUR_PICTURE &picture, int size, int maskable,
                int k)
{
    if (k * picture.width > size || k * picture.height > size)
    {
        return 0;
    }
    int x0 = (size - k * picture.width) / 2;
    int y0 = (size - k * picture.height) / 2;
    for (int y = 0; maskable && y < picture.height; y++)
    {
        for (int x = 0; x < picture.width; x++)
        {
            if ((picture.colours[(size_t)y * picture.width + x] >> 24) == 0)
            {
                continue;
            }
            for (int cy = y; cy <= y + 1; cy++)
            {
                for (int cx = x; cx <= x + 1; cx++)
                {
                    long long dx = 2 * (x0 + k * cx) - size;
                    long long dy = 2 * (y0 + k * cy) - size;
                    if (25 * (dx * dx + dy * dy) > 16LL * size * size)
                    {
                        return 0;
                    }
                }
            }
        }
    }
    return 1;
}

// A colour over opaque black.
static uint32_t on_black(uint32_t c)
{
    uint32_t a = c >> 24;
    uint32_t r = (c >> 16 & 0xFF) * a / 255;
    uint32_t g = (c >> 8 & 0xFF) * a / 255;
    uint32_t b = (c & 0xFF) * a / 255;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

int sqz_icon(const SQZ_COLOUR_PICTURE &picture, int size, int maskable,
             SQZ_COLOUR_PICTURE &icon, int &scale, std::string &error)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.colours.size() !=
            (size_t)picture.width * (size_t)picture.height)
    {
        error = "the colours do not fill width by height";
        return -1;
    }
    scale = 0;
    for (int k = 1; fits(picture, size, maskable, k); k++)
    {
        scale = k;
    }
    if (scale == 0)
    {
        error = std::to_string(picture.width) + " x " +
                std::to_string(picture.height) + " pixels fit no icon of " +
                std::to_string(size) + " x " + std::to_string(size) +
                (maskable ? " within its circle" : "");
        return -1;
    }
    int x0 = (size - scale * picture.width) / 2;
    int y0 = (size - scale * picture.height) / 2;
    icon.width = size;
    icon.height = size;
    icon.colours.assign((size_t)size * (size_t)size,
                        maskable ? 0xFF000000u : 0);
    for (int y = 0; y < scale * picture.height; y++)
    {
        const uint32_t *row =
            &picture.colours[(size_t)(y / scale) * picture.width];
        for (int x = 0; x < scale * picture.width; x++)
        {
            uint32_t c = row[x / scale];
            icon.colours[(size_t)(y0 + y) * size + x0 + x] =
                maskable ? on_black(c) : c;
        }
    }
    return 1;
}
