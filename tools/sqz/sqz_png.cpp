// sqz_png.cpp -- PNG reading and writing with libpng, and the colours the
// game shows.

#include "tools/sqz/sqz_png.h"

#include "media/sqz.h"
#include "platform/cga.h"
#include "platform/platform.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

// libpng reports a fault by a call that must not return; its text is kept
// here and the call jumps back to the setjmp of the caller's helper.
struct PNG_FAULT
{
    // A longer message is cut at 199 characters plus the terminator. The struct is handed to
    // libpng as its error pointer, so it must outlive the png struct that reports into it.
    char text[200];
};

// Used when writing: copies the message before jumping, as the jump abandons libpng's frames, then
// lands in the setjmp of write_samples.
static void on_error(png_structp png, png_const_charp message)
{
    PNG_FAULT *fault = (PNG_FAULT *)png_get_error_ptr(png);
    snprintf(fault->text, sizeof fault->text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, so a file that libpng merely grumbles about still reads or writes. A null
// handler would make libpng print them itself.
static void on_warning(png_structp, png_const_charp)
{
}

// A fault libpng finds in what it reads: the file is damaged, or no PNG.
static void on_read_error(png_structp png, png_const_charp message)
{
    PNG_FAULT *fault = (PNG_FAULT *)png_get_error_ptr(png);
    // The test relies on libpng's own wording. Any other text falls through to the damaged case
    // with that text in brackets.
    if (strcmp(message, "Not a PNG file") == 0)
    {
        snprintf(fault->text, sizeof fault->text, "not a PNG file");
    }
    else
    {
        snprintf(fault->text, sizeof fault->text, "a damaged PNG (%s)",
                 message);
    }
    png_longjmp(png, 1);
}

// The file libpng reads, and how far it has read.
struct PNG_INPUT
{
    // Borrowed: read_png_file opens and closes it.
    FILE *f;
    // Counts the bytes of a short last read too, since the cut-short message quotes it.
    size_t read;
};

// Reads for libpng, telling a file cut short from one that cannot be
// read: libpng's own reader calls both "Read Error".
static void read_data(png_structp png, png_bytep data, size_t length)
{
    PNG_INPUT *in = (PNG_INPUT *)png_get_io_ptr(png);
    size_t n = fread(data, 1, length, in->f);
    in->read += n;
    if (n == length)
    {
        return;
    }
    PNG_FAULT *fault = (PNG_FAULT *)png_get_error_ptr(png);
    // A short fread means either an error or the end of the file, and only ferror tells them
    // apart. errno is used for the error alone, as reaching the end need not set it.
    if (ferror(in->f))
    {
        snprintf(fault->text, sizeof fault->text, "cannot be read (%s)",
                 strerror(errno));
    }
    else if (in->read < 8)
    {
        // Shorter than a PNG's signature.
        snprintf(fault->text, sizeof fault->text, "not a PNG file (%s)",
                 in->read ? "too short" : "empty");
    }
    else
    {
        snprintf(fault->text, sizeof fault->text,
                 "the PNG ends too soon (%zu bytes; the file is cut short)",
                 in->read);
    }
    // libpng takes a plain return as the full length delivered, so a short read must leave by the
    // jump.
    png_longjmp(png, 1);
}

// The colours are read back from the platform after the mode and palette are set, so the three
// calls must stay in this order. The mode and palette stay changed afterwards.
void sqz_colours(uint8_t palette, uint8_t background, uint32_t rgb[4])
{
    plat_set_mode(0x04);
    set_palette(palette, background);
    cga_colours(rgb);
}

// Picks the entry with the smallest squared distance over red, green and blue; the top byte is
// ignored. Between black and white, 0x808080 scores 3 * 128 * 128 = 49152 against 3 * 127 * 127 =
// 48387, so white wins.
int sqz_nearest(uint32_t colour, const uint32_t rgb[4])
{
    int best = 0;
    // A squared distance is never negative, so -1 marks that nothing has been measured and entry 0
    // is accepted whatever its distance.
    long best_distance = -1;
    for (int v = 0; v < 4; v++)
    {
        long dr = (long)(colour >> 16 & 0xFF) - (long)(rgb[v] >> 16 & 0xFF);
        long dg = (long)(colour >> 8 & 0xFF) - (long)(rgb[v] >> 8 & 0xFF);
        long db = (long)(colour & 0xFF) - (long)(rgb[v] & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win a tie, such as when two entries hold the
        // same colour.
        if (best_distance < 0 || d < best_distance)
        {
            best = v;
            best_distance = d;
        }
    }
    return best;
}

// The shape of an image as read: palette indices (one byte a pixel) or
// RGBA (four).
struct PNG_SHAPE
{
    int width;
    int height;
    // Nonzero for one byte a pixel, zero for four. Callers must look at it before stepping through
    // the samples.
    int indexed;
};

// Reads the rows of the PNG in f into samples. Only C state lives in this
// frame across the setjmp, so a jump back from libpng skips nothing.
// Returns 1, or -1 with fault set.
// A picture for the screen is at most 320 x 200 and an indexed one gives
// its indices; any other is read as RGBA.
static int read_samples(png_structp png, png_infop info, PNG_INPUT &in,
                        int for_screen, PNG_SHAPE &shape,
                        std::vector<uint8_t> &samples,
                        std::vector<png_bytep> &rows, PNG_FAULT &fault)
{
    // setjmp gives 0 on the first pass. A nonzero value means an error callback or read_data has
    // already filled fault and jumped here.
    if (setjmp(png_jmpbuf(png)))
    {
        return -1;
    }
    // Must come before png_read_info, which makes the first read.
    png_set_read_fn(png, &in, read_data);
    png_read_info(png, info);
    shape.width = (int)png_get_image_width(png, info);
    shape.height = (int)png_get_image_height(png, info);
    // Checked as soon as the header is known, before memory is taken for the pixels.
    if (for_screen && (shape.width > 320 || shape.height > 200))
    {
        snprintf(fault.text, sizeof fault.text,
                 "%d x %d pixels is larger than the screen's 320 x 200",
                 shape.width, shape.height);
        return -1;
    }
    int type = png_get_color_type(png, info);
    shape.indexed = for_screen && type == PNG_COLOR_TYPE_PALETTE;
    if (shape.indexed)
    {
        // Indices of 1, 2 or 4 bits each become one byte each.
        png_set_packing(png);
    }
    else
    {
        // Turns palette entries into RGB and widens grey of under 8 bits. With the steps below,
        // every kind of PNG ends up as four 8-bit channels.
        png_set_expand(png);
        png_set_strip_16(png);
        // The palette type carries the colour bit as well, so this picks out just the grey types.
        if (!(type & PNG_COLOR_MASK_COLOR))
        {
            png_set_gray_to_rgb(png);
        }
        // Transparency given in a tRNS chunk becomes real alpha. Without it, an image lacking
        // alpha gets an opaque 0xFF after each blue byte.
        if (png_get_valid(png, info, PNG_INFO_tRNS))
        {
            png_set_tRNS_to_alpha(png);
        }
        else if (!(type & PNG_COLOR_MASK_ALPHA))
        {
            png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        }
    }
    // Lets png_read_image merge the passes of an interlaced file. It has to be asked for before
    // png_read_update_info fixes the transformations.
    png_set_interlace_handling(png);
    // From here png_get_rowbytes describes the converted rows, not those stored in the file.
    png_read_update_info(png, info);
    size_t row_bytes = png_get_rowbytes(png, info);
    size_t expected = (size_t)shape.width * (shape.indexed ? 1 : 4);
    // Callers index the samples by width alone, so the row length must match exactly: a 320 pixel
    // row is 320 bytes as indices and 1280 as RGBA.
    if (row_bytes != expected)
    {
        snprintf(fault.text, sizeof fault.text,
                 "the PNG's pixels do not read as %s",
                 shape.indexed ? "indices" : "RGBA");
        return -1;
    }
    samples.resize(row_bytes * (size_t)shape.height);
    rows.resize((size_t)shape.height);
    for (int y = 0; y < shape.height; y++)
    {
        // These pointers lead into samples, which must not be resized until the image is read.
        rows[(size_t)y] = samples.data() + row_bytes * (size_t)y;
    }
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file damaged or cut short after its pixels is refused too.
    png_read_end(png, nullptr);
    return 1;
}

// Reads the PNG at path into samples of shape. Returns 1, or -1 with
// error set.
static int read_png_file(const char *path, int for_screen, PNG_SHAPE &shape,
                         std::vector<uint8_t> &samples, std::string &error)
{
    struct stat st;
    // On POSIX systems a folder can open for reading and fail only at the first read, and opening
    // a pipe can block. If stat itself fails, fopen below supplies the reason.
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode))
    {
        error = S_ISDIR(st.st_mode) ? "a folder, not a PNG file" : "not a file";
        return -1;
    }
    FILE *f = fopen(path, "rb");
    if (!f)
    {
        error = std::string("cannot be opened (") + strerror(errno) + ")";
        return -1;
    }
    PNG_FAULT fault = {};
    PNG_INPUT in = {f, 0};
    // Kept here and not in read_samples, so that a jump out of libpng passes over no vector's
    // destructor.
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &fault,
                                             on_read_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    int result = -1;
    if (png && info)
    {
        result = read_samples(png, info, in, for_screen, shape, samples, rows,
                              fault);
    }
    else
    {
        snprintf(fault.text, sizeof fault.text, "libpng cannot start");
    }
    // Reached on success and failure alike; libpng accepts null structs here, so a half-finished
    // start needs no separate path.
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    if (result < 0)
    {
        error = fault.text;
    }
    return result;
}

// Indices from an indexed PNG are kept as they are and its palette colours ignored, while other
// pixels go to the nearest of rgb. The picture is filled in as the pixels are checked, so use it
// only when 1 is returned.
int sqz_read_png(const char *path, const uint32_t rgb[4], SQZ_PICTURE &picture,
                 std::string &error)
{
    PNG_SHAPE shape = {};
    std::vector<uint8_t> samples;
    if (read_png_file(path, 1, shape, samples, error) < 0)
    {
        return -1;
    }
    picture.width = shape.width;
    picture.height = shape.height;
    picture.pixels.assign((size_t)shape.width * (size_t)shape.height, 0);
    for (size_t i = 0; i < picture.pixels.size(); i++)
    {
        if (shape.indexed)
        {
            uint8_t index = samples[i];
            // The limit is on entries that pixels use: a palette of 16 colours passes if no pixel
            // goes above 3.
            if (index > 3)
            {
                char text[160];
                // Position follows from the flat index: at width 320, i = 645 is column 645 % 320
                // = 5 of row 645 / 320 = 2.
                snprintf(text, sizeof text,
                         "pixel (%d, %d) uses palette entry %d; an indexed "
                         "picture may use entries 0-3 only",
                         (int)(i % (size_t)shape.width),
                         (int)(i / (size_t)shape.width), index);
                error = text;
                return -1;
            }
            picture.pixels[i] = index;
            continue;
        }
        const uint8_t *s = &samples[i * 4];
        // Only alpha 0 counts as transparent; a pixel with alpha 1 is matched by its colour as if
        // opaque. The zero comes from the assign above.
        if (s[3] == 0)
        {
            continue; // fully transparent: colour 0
        }
        uint32_t colour = (uint32_t)s[0] << 16 | (uint32_t)s[1] << 8 | s[2];
        picture.pixels[i] = (uint8_t)sqz_nearest(colour, rgb);
    }
    return 1;
}

// Reads without the screen's size limit, and a palette image arrives as RGBA too, so four bytes a
// pixel hold throughout.
int sqz_read_colour_png(const char *path, SQZ_COLOUR_PICTURE &picture,
                        std::string &error)
{
    PNG_SHAPE shape = {};
    std::vector<uint8_t> samples;
    if (read_png_file(path, 0, shape, samples, error) < 0)
    {
        return -1;
    }
    picture.width = shape.width;
    picture.height = shape.height;
    picture.colours.resize((size_t)shape.width * (size_t)shape.height);
    for (size_t i = 0; i < picture.colours.size(); i++)
    {
        const uint8_t *s = &samples[i * 4];
        // Packs alpha, red, green, blue from the top byte down: bytes 10 20 30 FF in hex become
        // 0xFF102030. The casts keep the shift by 24 out of signed int.
        picture.colours[i] = (uint32_t)s[3] << 24 | (uint32_t)s[0] << 16 |
                             (uint32_t)s[1] << 8 | s[2];
    }
    return 1;
}

// The PNG to write: rows of samples of the given colour type, with a
// palette of palette_size entries for an indexed one.
struct PNG_OUT
{
    int width;
    int height;
    int type;
    // Bits a sample takes in the file; in memory each sample is a whole byte.
    int depth;
    // Borrowed, like palette: both must stay alive until write_png returns.
    const uint8_t *samples;
    size_t row_bytes;
    const png_color *palette;
    int palette_size;
};

// Writes out to f; as with reading, only C state lives across the setjmp.
static int write_samples(png_structp png, png_infop info, FILE *f,
                         const PNG_OUT &out)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)out.width, (png_uint_32)out.height,
                 out.depth, out.type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes it out ahead of the pixels.
    if (out.palette)
    {
        png_set_PLTE(png, info, out.palette, out.palette_size);
    }
    png_write_info(png, info);
    if (out.depth < 8)
    {
        // One byte a sample in memory, packed in the file.
        png_set_packing(png);
    }
    for (int y = 0; y < out.height; y++)
    {
        png_write_row(png, out.samples + out.row_bytes * (size_t)y);
    }
    png_write_end(png, info);
    return 1;
}

// Opening the file empties any that is there, so the callers check their arguments first and a
// refused picture leaves an existing file untouched.
static int write_png(const char *path, const PNG_OUT &out, std::string &error)
{
    FILE *f = fopen(path, "wb");
    if (!f)
    {
        error = "cannot be created";
        return -1;
    }
    PNG_FAULT fault = {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &fault,
                                              on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    int result = -1;
    if (png && info)
    {
        result = write_samples(png, info, f, out);
    }
    else
    {
        snprintf(fault.text, sizeof fault.text, "libpng cannot start");
    }
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only at fclose, so a full disk can show up here. The file
    // is closed whatever the result, but an earlier fault keeps its own message.
    if (fclose(f) != 0 && result > 0)
    {
        snprintf(fault.text, sizeof fault.text, "cannot be written");
        result = -1;
    }
    if (result < 0)
    {
        error = fault.text;
    }
    return result;
}

// Takes colours with red in bits 16-23, green in 8-15 and blue in 0-7. The top byte is written as
// alpha if alpha is set and dropped otherwise.
int sqz_write_rgb_png(const char *path, int width, int height,
                      const std::vector<uint32_t> &colours, int alpha,
                      std::string &error)
{
    // The signs are tested first, because a negative size cast to size_t would turn into a huge
    // number.
    if (width <= 0 || height <= 0 ||
        colours.size() != (size_t)width * (size_t)height)
    {
        error = "the colours do not fill width by height";
        return -1;
    }
    int channels = alpha ? 4 : 3;
    std::vector<uint8_t> samples;
    samples.reserve(colours.size() * (size_t)channels);
    for (uint32_t c : colours)
    {
        samples.push_back((uint8_t)(c >> 16));
        samples.push_back((uint8_t)(c >> 8));
        samples.push_back((uint8_t)c);
        if (alpha)
        {
            samples.push_back((uint8_t)(c >> 24));
        }
    }
    // Zeroing leaves palette null, which tells write_samples to set none.
    PNG_OUT out = {};
    out.width = width;
    out.height = height;
    out.type = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    out.depth = 8;
    out.samples = samples.data();
    out.row_bytes = (size_t)width * (size_t)channels;
    return write_png(path, out, error);
}

int sqz_write_indexed_png(const char *path, int width, int height,
                          const std::vector<uint8_t> &indices,
                          const std::vector<uint32_t> &palette,
                          std::string &error)
{
    if (width <= 0 || height <= 0 ||
        indices.size() != (size_t)width * (size_t)height)
    {
        error = "the indices do not fill width by height";
        return -1;
    }
    // The upper bound also protects the entries array below.
    if (palette.empty() || palette.size() > 256)
    {
        error = "a PNG palette holds 1-256 entries";
        return -1;
    }
    png_color entries[256];
    for (size_t v = 0; v < palette.size(); v++)
    {
        entries[v].red = (png_byte)(palette[v] >> 16);
        entries[v].green = (png_byte)(palette[v] >> 8);
        entries[v].blue = (png_byte)palette[v];
    }
    int depth = 8;
    // Halves the depth while the smaller one can still number every entry. For 4 entries, 16 >= 4
    // gives 4 bits, 4 >= 4 gives 2, and 2 >= 4 stops there; 5 entries stop at 4 bits and 17 stay
    // at 8.
    while (depth > 1 && (1u << (depth / 2)) >= palette.size())
    {
        depth /= 2;
    }
    // An index past the palette has no colour, and might not fit the depth just chosen.
    for (uint8_t i : indices)
    {
        if (i >= palette.size())
        {
            error = "an index lies past the palette";
            return -1;
        }
    }
    PNG_OUT out = {};
    out.width = width;
    out.height = height;
    out.type = PNG_COLOR_TYPE_PALETTE;
    out.depth = depth;
    out.samples = indices.data();
    out.row_bytes = (size_t)width;
    out.palette = entries;
    out.palette_size = (int)palette.size();
    return write_png(path, out, error);
}

int sqz_write_png(const char *path, const SQZ_PICTURE &picture,
                  const uint32_t rgb[4], int indexed, std::string &error)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != (size_t)picture.width * (size_t)picture.height)
    {
        error = "the pixels do not fill width by height";
        return -1;
    }
    if (indexed)
    {
        // The palette has four entries, so the file gets 2 bits a pixel and a pixel above 3 is
        // refused.
        return sqz_write_indexed_png(
            path, picture.width, picture.height, picture.pixels,
            std::vector<uint32_t>(rgb, rgb + 4), error);
    }
    std::vector<uint32_t> colours;
    colours.reserve(picture.pixels.size());
    for (uint8_t p : picture.pixels)
    {
        // The mask keeps the lookup inside rgb, so here a pixel of 5 takes colour 1 where the
        // indexed path would fail.
        colours.push_back(rgb[p & 3]);
    }
    return sqz_write_rgb_png(path, picture.width, picture.height, colours, 0,
                             error);
}
