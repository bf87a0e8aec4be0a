// sqz_encode.cpp -- the .sqz encoder, the padding and the size limits.

#include "tools/sqz/sqz_encode.h"

#include "media/sqz.h"
#include "screen/scr.h"

#include <cstdio>

// Turns a picture of pixel values into the run-coded bytes the game's decoder draws. sqz_encode
// checks the picture and its place, lists the frame bytes in the decoder's down-and-up order, then
// folds equal pairs into runs. sqz_check_kind tests a picture's size against its kind before that,
// and sqz_limit, through sqz_pad, settles the coded length after it. sqz_byte_columns and sqz_grab
// serve the way back, from a drawn frame to pixels. No state is kept between calls; a refusal is
// -1 with its message in error.
static_assert(SQZ_HEADER == 8, "the .sqz header is 8 bytes");
static_assert(SQZ_PICTURE_MAX == SQZ_CAPACITY && SQZ_PICTURE_MIN == SQZ_MIN,
              "the limits are the ones the game's loader applies");

// Checks the picture and the placement; 1, or -1 with error set.
static int check_picture(const SQZ_PICTURE &picture, const SQZ_PLACE &place,
                         std::string &error)
{
    char text[160];
    // Zero passes the multiple-of-4 test, so it is refused by the sign test.
    if (picture.width <= 0 || picture.width % 4 != 0)
    {
        snprintf(text, sizeof text,
                 "the width, %d pixels, is not a multiple of 4", picture.width);
        error = text;
        return -1;
    }
    if (picture.height < 1 || picture.height > 200)
    {
        snprintf(text, sizeof text, "the height, %d pixels, is not 1-200",
                 picture.height);
        error = text;
        return -1;
    }
    // Width and height are known to be positive by now, so the casts cannot wrap. sqz_encode
    // indexes the pixels by row and column on the strength of this test.
    if (picture.pixels.size() != (size_t)picture.width * (size_t)picture.height)
    {
        error = "the pixels do not fill width by height";
        return -1;
    }
    // sqz_frame_byte keeps only the low two bits, so a value of 4 would otherwise be coded
    // silently as 0.
    for (uint8_t p : picture.pixels)
    {
        if (p > 3)
        {
            error = "a pixel value is not 0-3";
            return -1;
        }
    }
    if (place.column < 0 || place.column > 39 || place.row < 0 ||
        place.row > 199)
    {
        snprintf(text, sizeof text,
                 "the place, cell column %d and row %d, is not on the screen "
                 "(columns 0-39, rows 0-199)",
                 place.column, place.row);
        error = text;
        return -1;
    }
    if (place.palette != 0 && place.palette != 1 && place.palette != 0xFF)
    {
        snprintf(text, sizeof text, "the palette %d is not 0, 1 or 255",
                 place.palette);
        error = text;
        return -1;
    }
    return 1;
}

struct KIND
{
    const char *name;
    PICTURE_PLACE at; // the size, or the largest for a figure frame
    int exact;        // a smaller picture would leave the last one showing
};

// Indexed by SQZ_KIND, so the rows must stay in the order of that enum. The first row, for
// SQZ_ANY, borrows the full-screen place for its position; its size is not checked.
static const KIND KINDS[] = {
    {"a picture", PICTURE_PLACES[PICTURE_FULL], 0},
    {"a full picture", PICTURE_PLACES[PICTURE_FULL], 1},
    {"a place", PICTURE_PLACES[PICTURE_PANEL], 1},
    {"a figure frame", PICTURE_PLACES[PICTURE_FIGURE], 0},
};

static const KIND &kind_of(int kind)
{
    // A number outside the enum is treated as SQZ_ANY, which keeps the index inside KINDS.
    return KINDS[kind >= SQZ_ANY && kind <= SQZ_FIGURE_FRAME ? kind : SQZ_ANY];
}

void sqz_kind_place(int kind, int &column, int &row)
{
    column = kind_of(kind).at.column;
    row = kind_of(kind).at.row;
}

const char *sqz_kind_name(int kind)
{
    return kind_of(kind).name;
}

int sqz_check_kind(const SQZ_PICTURE &picture, int kind,
                   const std::string &name, std::string &error)
{
    // This kind has no size of its own; sqz_encode still holds it to the screen's edges.
    if (kind == SQZ_ANY)
    {
        return 1;
    }
    const KIND &k = kind_of(kind);
    // Width comes first, so a picture wrong in both dimensions is reported for its width.
    struct
    {
        int size, want;
        const char *dimension;
    } sides[] = {{picture.width, k.at.width, "wide"},
                 {picture.height, k.at.height, "high"}};
    char text[160];
    for (const auto &side : sides)
    {
        if (side.size > side.want)
        {
            snprintf(text, sizeof text, "%s is %d pixels %s; %s is at most %d",
                     name.c_str(), side.size, side.dimension, k.name,
                     side.want);
            error = text;
            return -1;
        }
        if (side.size < side.want && k.exact)
        {
            snprintf(text, sizeof text,
                     "%s is %d pixels %s; %s is %d, so that it covers the "
                     "one before it",
                     name.c_str(), side.size, side.dimension, k.name,
                     side.want);
            error = text;
            return -1;
        }
    }
    return 1;
}

int sqz_encode(const SQZ_PICTURE &picture, const SQZ_PLACE &place,
               std::vector<uint8_t> &image, int &replaced, std::string &error)
{
    // The outputs are reset before the checks, and image is filled only after the last of them, so
    // a refused picture leaves image empty and replaced 0.
    image.clear();
    replaced = 0;
    if (check_picture(picture, place, error) < 0)
    {
        return -1;
    }
    char text[160];
    // A picture 12 pixels wide has 3 byte columns and is coded as 4.
    int given = picture.width / 4;
    // The decoder tests its bound after upward columns only, so it always
    // draws an even number of columns; an odd picture gets a blank one.
    int columns = given + (given & 1);
    int w = place.column + columns;
    if (w > 255)
    {
        snprintf(text, sizeof text,
                 "the column bound W = %d + %d does not fit in a byte",
                 place.column, columns);
        error = text;
        return -1;
    }
    // The decoder draws whole cells: the picture's own width rounded up
    // to 8 pixels must end by the screen's.
    int left = 8 * place.column;
    // Both left and 320 are multiples of 8, so the rounding never refuses a picture that would
    // itself fit: at cell column 39, left is 312 and widths 4 and 8 both pass.
    if (left + 4 * columns > 320)
    {
        snprintf(text, sizeof text,
                 "the picture is %d pixels wide from pixel %d (cell column "
                 "%d); the screen ends at pixel 319, so at most %d fit",
                 picture.width, left, place.column, 320 - left);
        error = text;
        return -1;
    }
    if (place.row + picture.height > 200)
    {
        snprintf(text, sizeof text,
                 "the picture is %d pixels high from row %d; the screen ends "
                 "at row 199, so at most %d fit",
                 picture.height, place.row, 200 - place.row);
        error = text;
        return -1;
    }

    // The stored bytes in drawing order, down one column and up the next.
    std::vector<uint8_t> order;
    order.reserve((size_t)columns * (size_t)picture.height);
    for (int c = 0; c < columns; c++)
    {
        for (int i = 0; i < picture.height; i++)
        {
            // With a height of 80, column 1 starts at row 79, right beside the last byte of column
            // 0, so a run can carry on round the turn.
            int y = c % 2 == 0 ? i : picture.height - 1 - i;
            uint8_t b = 0;
            // The added blank column has no pixels to read; its bytes stay 0 and are stored as
            // 0x80 below.
            if (c < given)
            {
                b = sqz_frame_byte(
                    &picture.pixels[(size_t)y * picture.width + (size_t)c * 4]);
            }
            // The byte pushed is 0x80 with or without this step; it is here so that the lost pixel
            // is counted for the caller's warning.
            if (b == 0x80)
            {
                b = 0x00;
                replaced++;
            }
            // A stored 0 would read as a run's marker; 0x80 draws as 0.
            order.push_back(b == 0x00 ? 0x80 : b);
        }
    }

    // The header's reserved bytes 0 and 5-7 stay 0.
    image.assign(SQZ_HEADER, 0);
    // Neither cast loses anything: W was held to 255 above and the height to 200 by check_picture.
    image[1] = (uint8_t)w;
    image[2] = (uint8_t)picture.height;
    image[3] = place.palette;
    image[4] = place.background;
    // The count of bytes is even: an even number of columns.
    size_t pairs = order.size() / 2;
    size_t i = 0;
    while (i < pairs)
    {
        uint8_t a = order[2 * i];
        uint8_t b = order[2 * i + 1];
        size_t run = 1;
        // The first test keeps the look-ahead inside order, and the second keeps run - 1 within a
        // byte. Thus 300 equal pairs become two records, one of 256 pairs and one of 44.
        while (i + run < pairs && run < SQZ_RUN_MAX &&
               order[2 * (i + run)] == a && order[2 * (i + run) + 1] == b)
        {
            run++;
        }
        image.push_back(a);
        image.push_back(b);
        // A single pair stands alone: the next stored byte is never 0, so
        // it cannot be taken for a count's marker.
        if (run > 1)
        {
            // Five equal pairs end in 0x00 0x04, since the count leaves out the pair already
            // written.
            image.push_back(0x00);
            image.push_back((uint8_t)(run - 1));
        }
        i += run;
    }
    return (int)image.size();
}

void sqz_pad(std::vector<uint8_t> &image, int minimum)
{
    // The size is compared as an int, so a zero or negative minimum adds nothing. Bytes go in by
    // twos: an even image meets an even minimum exactly and passes an odd one by a byte.
    while ((int)image.size() < minimum)
    {
        image.push_back(0x80);
        image.push_back(0x80);
    }
}

int sqz_limit(std::vector<uint8_t> &image, int minimum, int maximum,
              std::string &error)
{
    // Tested before padding, so a refused image is left as it was.
    if ((int)image.size() > maximum)
    {
        char text[120];
        snprintf(text, sizeof text,
                 "the picture takes %d bytes, more than the %d the game "
                 "reads",
                 (int)image.size(), maximum);
        error = text;
        return -1;
    }
    sqz_pad(image, minimum);
    return (int)image.size();
}

int sqz_byte_columns(int w, int column)
{
    // At cell column 2 with 4 byte columns W is 6, so bound is 7: byte column 4 + 2 is still
    // within it, 4 + 4 is past it, and the count comes back as 4. An odd count in W comes out
    // rounded up to even.
    int bound = w + column - 1;
    int count = 2;
    while (2 * column + count <= bound)
    {
        count += 2;
    }
    return count;
}

uint8_t sqz_frame_byte(const uint8_t *pixels)
{
    // Pixels 3, 1, 0, 2 give the bits 11 01 00 10, or 0xD2. The masks keep a larger value from
    // spilling into its neighbour.
    return (uint8_t)((pixels[0] & 3) << 6 | (pixels[1] & 3) << 4 |
                     (pixels[2] & 3) << 2 | (pixels[3] & 3));
}

SQZ_PICTURE sqz_grab(const uint8_t *frame, int x, int y, int width, int height)
{
    SQZ_PICTURE picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize((size_t)width * (size_t)height);
    for (int r = 0; r < height; r++)
    {
        for (int c = 0; c < width; c++)
        {
            int px = x + c;
            // A row's start is looked up in row_offsets, not worked out from a fixed stride.
            // Nothing is clipped here, so the caller must keep the rectangle on the screen.
            uint8_t b = frame[row_offsets[y + r] + px / 4];
            // Undoes sqz_frame_byte: pixel 5 is in byte 1 of its row, and a shift of 4 brings down
            // that byte's second pair of bits.
            picture.pixels[(size_t)r * width + c] =
                (uint8_t)(b >> (6 - 2 * (px & 3)) & 3);
        }
    }
    return picture;
}
