// sqz_main.cpp -- deportment-sqz: PNG pictures to .sqz files, .sqz files
// back to PNG through the game's own decoder, and stand-in pictures.
//
//   deportment-sqz encode IN.png OUT.sqz [--full | --place | --figure]
//                  [--column X] [--row Y] [--palette P] [--background B]
//   deportment-sqz decode IN.sqz OUT.png [--column X] [--row Y] [--full]
//   deportment-sqz stand-in full|place|figure OUT.sqz [--label TEXT]
//   deportment-sqz build PICTURES_DIR OUT_DIR
//   deportment-sqz icon IN.png OUT.png SIZE [--maskable]
//   deportment-sqz ico OUT.ico IN.png...
//
// Encoding takes its options first from a side file beside the PNG (the
// PNG's name with ".cfg" for its extension: "key: value" lines, '#'
// comments), then from the command line, which wins. A picture of one of
// the game's kinds (--full, --place, --figure) has the kind's size and is
// drawn at the kind's place. Building makes every picture and figure
// frame of the game, each from its PNG or as a stand-in, and says nothing
// but what is wrong, a line for each picture. An icon is a PNG's pixels
// scaled up whole on a square of SIZE pixels (sqz_icon.h), written
// without a word unless something is wrong; a Windows icon file holds
// such icons, one for each size (sqz_ico.h).

#include "tools/sqz/sqz_encode.h"
#include "tools/sqz/sqz_files.h"
#include "tools/sqz/sqz_ico.h"
#include "tools/sqz/sqz_icon.h"
#include "tools/sqz/sqz_png.h"

#include "media/pictures.h"
#include "media/sqz.h"
#include "platform/cga.h"
#include "platform/platform.h"
#include "screen/scr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Encoding options; a field counts only when its given flag is set.
struct ENCODE_OPTIONS
{
    int column, row, palette, background, kind;
    int column_given, row_given, palette_given, background_given, kind_given;
};

static void usage()
{
    fprintf(stderr, "usage: deportment-sqz encode IN.png OUT.sqz "
                    "[--full | --place | --figure]\n"
                    "                      [--column X] [--row Y] "
                    "[--palette P] [--background B]\n"
                    "       deportment-sqz decode IN.sqz OUT.png [--column X] "
                    "[--row Y] [--full]\n"
                    "       deportment-sqz stand-in full|place|figure OUT.sqz "
                    "[--label TEXT]\n"
                    "       deportment-sqz build PICTURES_DIR OUT_DIR\n"
                    "       deportment-sqz icon IN.png OUT.png SIZE "
                    "[--maskable]\n"
                    "       deportment-sqz ico OUT.ico IN.png...\n");
}

// Reads a whole number (decimal or 0x hex) in lo-hi; 1, or -1.
static int parse_number(const char *text, int lo, int hi, int &value)
{
    char *end = nullptr;
    long v = strtol(text, &end, 0);
    if (end == text || *end != '\0' || v < lo || v > hi)
    {
        return -1;
    }
    value = (int)v;
    return 1;
}

// Sets the option key to text; 1, or -1 with error set.
static int set_option(ENCODE_OPTIONS &o, const std::string &key,
                      const std::string &text, std::string &error)
{
    int v = 0;
    if (key == "figure")
    {
        if (text == "yes" || text == "no")
        {
            o.kind = text == "yes" ? SQZ_FIGURE_FRAME : SQZ_ANY;
            o.kind_given = 1;
            return 1;
        }
        error = "figure is \"yes\" or \"no\", not \"" + text + "\"";
        return -1;
    }
    struct
    {
        const char *name;
        int lo, hi;
        int *value;
        int *given;
    } fields[] = {
        {"column", 0, 39, &o.column, &o.column_given},
        {"row", 0, 199, &o.row, &o.row_given},
        {"palette", 0, 255, &o.palette, &o.palette_given},
        {"background", 0, 31, &o.background, &o.background_given},
    };
    for (auto &f : fields)
    {
        if (key != f.name)
        {
            continue;
        }
        if (parse_number(text.c_str(), f.lo, f.hi, v) < 0 ||
            (key == "palette" && v != 0 && v != 1 && v != 255))
        {
            char range[40];
            if (key == "palette")
            {
                snprintf(range, sizeof range, "0, 1 or 255");
            }
            else
            {
                snprintf(range, sizeof range, "%d-%d", f.lo, f.hi);
            }
            error = key + " is " + range + ", not \"" + text + "\"";
            return -1;
        }
        *f.value = v;
        *f.given = 1;
        return 1;
    }
    error = "unknown option \"" + key + "\"";
    return -1;
}

// The side file of a PNG: its name with the extension replaced by .cfg.
static std::string side_file_name(const std::string &png)
{
    size_t slash = png.find_last_of('/');
    size_t dot = png.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    {
        return png + ".cfg";
    }
    return png.substr(0, dot) + ".cfg";
}

static std::string trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
    {
        return "";
    }
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Reads the side file of png into o, if there is one; 1, or -1 with
// error set.
static int read_side_file(const std::string &png, ENCODE_OPTIONS &o,
                          std::string &error)
{
    std::string name = side_file_name(png);
    FILE *f = fopen(name.c_str(), "r");
    if (!f)
    {
        return 1;
    }
    char line[256];
    int number = 0;
    int result = 1;
    while (result > 0 && fgets(line, sizeof line, f))
    {
        number++;
        std::string text = line;
        size_t hash = text.find('#');
        if (hash != std::string::npos)
        {
            text.erase(hash);
        }
        text = trim(text);
        if (text.empty())
        {
            continue;
        }
        size_t colon = text.find(':');
        std::string why;
        if (colon == std::string::npos)
        {
            why = "not a \"key: value\" line";
            result = -1;
        }
        else
        {
            result = set_option(o, trim(text.substr(0, colon)),
                                trim(text.substr(colon + 1)), why);
        }
        if (result < 0)
        {
            error = name + " line " + std::to_string(number) + ": " + why;
        }
    }
    fclose(f);
    return result;
}

static int fail(const char *name, const std::string &message)
{
    fprintf(stderr, "%s: %s\n", name, message.c_str());
    return 1;
}

// The picture's own name: the file's, without its folder and extension.
static std::string picture_name(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    std::string name =
        slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

// Codes picture at place within the limits of a picture or a figure frame
// and writes it to out; prints any warning, and the size line when
// say_size is set. Returns the exit code; name is the input named in
// messages.
static int write_picture(const char *name, const SQZ_PICTURE &picture,
                         const SQZ_PLACE &place, int figure, const char *out,
                         int say_size)
{
    std::vector<uint8_t> image;
    int replaced = 0;
    std::string error;
    if (sqz_encode(picture, place, image, replaced, error) < 0)
    {
        return fail(name, error);
    }
    int minimum = figure ? SQZ_FIGURE_MIN : SQZ_PICTURE_MIN;
    int maximum = figure ? SQZ_FIGURE_MAX : SQZ_PICTURE_MAX;
    if (sqz_limit(image, minimum, maximum, error) < 0)
    {
        return fail(name, error);
    }
    if (sqz_write_bytes(out, image) < 0)
    {
        return fail(out, "cannot be written");
    }
    if (say_size)
    {
        printf("%s: %dx%d pixels, %d bytes (limit %d)\n", out, picture.width,
               picture.height, (int)image.size(), maximum);
    }
    if (replaced > 0)
    {
        fprintf(stderr,
                "%s: warning: %d frame byte%s 0x80 (a colour-2 pixel left "
                "of three of colour 0) show%s as colour 0\n",
                name, replaced, replaced == 1 ? "" : "s",
                replaced == 1 ? "s" : "");
    }
    return 0;
}

static int encode(const char *in, const ENCODE_OPTIONS &given, const char *out,
                  int say_size, SQZ_PICTURE &picture);

static int run_encode(int argc, char **argv)
{
    std::vector<const char *> files;
    ENCODE_OPTIONS given = {};
    std::string error;
    for (int i = 2; i < argc; i++)
    {
        std::string a = argv[i];
        int kind = a == "--full"     ? SQZ_FULL
                   : a == "--place"  ? SQZ_PLACE_PANEL
                   : a == "--figure" ? SQZ_FIGURE_FRAME
                                     : SQZ_ANY;
        if (kind != SQZ_ANY)
        {
            if (given.kind_given && given.kind != kind)
            {
                fprintf(stderr, "deportment-sqz: one kind of picture\n");
                usage();
                return 2;
            }
            given.kind = kind;
            given.kind_given = 1;
        }
        else if (a.rfind("--", 0) == 0 && i + 1 < argc)
        {
            if (set_option(given, a.substr(2), argv[++i], error) < 0)
            {
                fprintf(stderr, "deportment-sqz: %s\n", error.c_str());
                usage();
                return 2;
            }
        }
        else if (a.rfind("--", 0) == 0)
        {
            usage();
            return 2;
        }
        else
        {
            files.push_back(argv[i]);
        }
    }
    if (files.size() != 2)
    {
        usage();
        return 2;
    }
    SQZ_PICTURE picture;
    return encode(files[0], given, files[1], 1, picture);
}

// Encodes the PNG in to out, with the options given over those of its
// side file; picture is the picture read. Returns the exit code, after
// printing what is wrong.
static int encode(const char *in, const ENCODE_OPTIONS &given, const char *out,
                  int say_size, SQZ_PICTURE &picture)
{
    std::string error;
    ENCODE_OPTIONS o = {};
    o.palette = 1;
    if (read_side_file(in, o, error) < 0)
    {
        return fail(in, error);
    }
    if (given.kind_given)
    {
        o.kind = given.kind;
    }
    if (given.column_given)
    {
        o.column = given.column;
        o.column_given = 1;
    }
    if (given.row_given)
    {
        o.row = given.row;
        o.row_given = 1;
    }
    if (given.palette_given)
    {
        o.palette = given.palette;
    }
    if (given.background_given)
    {
        o.background = given.background;
    }
    // A kind of the game's is drawn at its own place, wherever the
    // options would put it.
    std::string name = picture_name(in);
    int column, row;
    sqz_kind_place(o.kind, column, row);
    if (o.kind != SQZ_ANY && ((o.column_given && o.column != column) ||
                              (o.row_given && o.row != row)))
    {
        char text[160];
        snprintf(text, sizeof text,
                 "%s is %s, drawn at cell column %d, row %d; not at column "
                 "%d, row %d",
                 name.c_str(), sqz_kind_name(o.kind), column, row,
                 o.column_given ? o.column : column, o.row_given ? o.row : row);
        return fail(in, text);
    }
    if (!o.column_given)
    {
        o.column = column;
    }
    if (!o.row_given)
    {
        o.row = row;
    }

    SQZ_PLACE place = {};
    place.column = o.column;
    place.row = o.row;
    place.palette = (uint8_t)o.palette;
    place.background = (uint8_t)o.background;
    uint32_t rgb[4];
    sqz_colours(place.palette, place.background, rgb);
    if (sqz_read_png(in, rgb, picture, error) < 0 ||
        sqz_check_kind(picture, o.kind, name, error) < 0)
    {
        return fail(in, error);
    }
    return write_picture(in, picture, place, o.kind == SQZ_FIGURE_FRAME, out,
                         say_size);
}

static int run_decode(int argc, char **argv)
{
    std::vector<const char *> files;
    int column = 0;
    int row = 0;
    int full = 0;
    for (int i = 2; i < argc; i++)
    {
        std::string a = argv[i];
        int ok = 1;
        if (a == "--full")
        {
            full = 1;
        }
        else if (a == "--column" && i + 1 < argc)
        {
            ok = parse_number(argv[++i], 0, 39, column);
        }
        else if (a == "--row" && i + 1 < argc)
        {
            ok = parse_number(argv[++i], 0, 199, row);
        }
        else if (a.rfind("--", 0) == 0)
        {
            ok = -1;
        }
        else
        {
            files.push_back(argv[i]);
        }
        if (ok < 0)
        {
            usage();
            return 2;
        }
    }
    if (files.size() != 2)
    {
        usage();
        return 2;
    }
    const char *in = files[0];
    const char *out = files[1];
    std::vector<uint8_t> image;
    if (sqz_read_bytes(in, image) < 0)
    {
        return fail(in, "cannot be read");
    }
    if ((int)image.size() < SQZ_HEADER)
    {
        return fail(in, "too short for a picture's header");
    }
    if ((int)image.size() > SQZ_CAPACITY)
    {
        fprintf(stderr, "%s: warning: %d bytes; the game reads the first %d\n",
                in, (int)image.size(), SQZ_CAPACITY);
        image.resize(SQZ_CAPACITY);
    }

    cga_reset();
    plat_set_mode(0x04);
    scr_set_monitor(0);
    sqz_show(image.data(), (int)image.size(), column, row);
    uint32_t rgb[4];
    cga_colours(rgb);

    SQZ_PICTURE area;
    if (full)
    {
        area = sqz_grab(plat_frame(), 0, 0, 320, 200);
    }
    else
    {
        // The area the decoder draws, as far as it lies on the screen.
        int columns = sqz_byte_columns(image[1], column);
        if (columns > 80 - 2 * column)
        {
            columns = 80 - 2 * column;
        }
        int rows = image[2] ? image[2] : 1;
        if (rows > 200 - row)
        {
            rows = 200 - row;
        }
        area = sqz_grab(plat_frame(), 8 * column, row, 4 * columns, rows);
    }
    std::string error;
    if (sqz_write_png(out, area, rgb, 0, error) < 0)
    {
        return fail(out, error);
    }
    printf("%s: %d x %d pixels\n", out, area.width, area.height);
    return 0;
}

// A picture of a place's size, all of value.
static SQZ_PICTURE blank_picture(const PICTURE_PLACE &place, uint8_t value)
{
    SQZ_PICTURE p;
    p.width = place.width;
    p.height = place.height;
    p.pixels.assign((size_t)p.width * (size_t)p.height, value);
    return p;
}

static void fill(SQZ_PICTURE &p, int x, int y, int w, int h, uint8_t value)
{
    for (int r = y; r < y + h; r++)
    {
        for (int c = x; c < x + w; c++)
        {
            if (c >= 0 && c < p.width && r >= 0 && r < p.height)
            {
                p.pixels[(size_t)r * p.width + c] = value;
            }
        }
    }
}

// Draws text in the game's font, each glyph pixel a block of sx x sy
// pixels, from (x, y); glyphs past the right edge are left out.
static void draw_text(SQZ_PICTURE &p, const char *text, int x, int y, int sx,
                      int sy, uint8_t value)
{
    for (int i = 0; text[i] && x + 8 * sx * (i + 1) <= p.width; i++)
    {
        unsigned char code = (unsigned char)text[i];
        if (code >= SCR_GLYPHS)
        {
            code = '?';
        }
        for (int r = 0; r < 8; r++)
        {
            for (int c = 0; c < 8; c++)
            {
                if (font8x8[code][r] & (0x80 >> c))
                {
                    fill(p, x + 8 * sx * i + sx * c, y + sy * r, sx, sy, value);
                }
            }
        }
    }
}

// The full-screen stand-in: a border of colour 3 two cells wide, striped
// with colour 1 in its corners, and STAND-IN in large letters.
static SQZ_PICTURE stand_in_full(const char *label)
{
    SQZ_PICTURE p = blank_picture(PICTURE_PLACES[PICTURE_FULL], 3);
    fill(p, 16, 16, 288, 168, 0);
    for (int y = 0; y < 16; y++)
    {
        for (int x = 0; x < 16; x++)
        {
            uint8_t v = (x + y) % 8 < 4 ? 1 : 3;
            fill(p, x, y, 1, 1, v);
            fill(p, 319 - x, y, 1, 1, v);
            fill(p, x, 199 - y, 1, 1, v);
            fill(p, 319 - x, 199 - y, 1, 1, v);
        }
    }
    // Blocks of 4 pixels keep each letter's strokes whole frame bytes.
    draw_text(p, "STAND-IN", 32, 60, 4, 6, 2);
    int length = (int)strlen(label);
    int x = (320 - 16 * length) / 2;
    draw_text(p, label, x < 24 ? 24 : x & ~3, 128, 2, 2, 1);
    return p;
}

// The place-panel stand-in: a frame of colour 3, STAND-IN at the top, a
// house of colours 1-3 and the label at the bottom.
static SQZ_PICTURE stand_in_place(const char *label)
{
    SQZ_PICTURE p = blank_picture(PICTURE_PLACES[PICTURE_PANEL], 3);
    fill(p, 4, 4, 168, 72, 0);
    draw_text(p, "STAND-IN", 8, 8, 1, 1, 3);
    // The roof climbs in steps of whole frame bytes, so colour 2 never
    // stands alone at the left of a group on colour 0.
    for (int step = 0; step < 6; step++)
    {
        fill(p, 84 - 4 * step, 22 + 3 * step, 8 + 8 * step, 3, 2);
    }
    fill(p, 64, 40, 48, 26, 1);
    fill(p, 84, 50, 8, 16, 3);
    fill(p, 70, 46, 8, 8, 0);
    fill(p, 98, 46, 8, 8, 0);
    draw_text(p, label, 8, 66, 1, 1, 3);
    return p;
}

// The mouth a figure label asks for: a label ending in 1 is the wrong
// answer's frame, in 2 the right answer's, any other the neutral one.
static int label_mouth(const char *label)
{
    size_t n = strlen(label);
    if (n > 0 && label[n - 1] == '1')
    {
        return 1;
    }
    if (n > 0 && label[n - 1] == '2')
    {
        return 2;
    }
    return 0;
}

// Draws a line of dots size x size from (x0, y0) to (x1, y1).
static void line(SQZ_PICTURE &p, int x0, int y0, int x1, int y1, int size,
                 uint8_t value)
{
    int steps = abs(x1 - x0) > abs(y1 - y0) ? abs(x1 - x0) : abs(y1 - y0);
    for (int i = 0; i <= steps; i++)
    {
        int x = steps ? x0 + (x1 - x0) * i / steps : x0;
        int y = steps ? y0 + (y1 - y0) * i / steps : y0;
        fill(p, x, y, size, size, value);
    }
}

// The figure stand-in: a stick figure of colour 3 in a frame of colour 1,
// its mouth of colour 2 flat, turned down or turned up by the label.
static SQZ_PICTURE stand_in_figure(const char *label)
{
    SQZ_PICTURE p = blank_picture(PICTURE_PLACES[PICTURE_FIGURE], 0);
    fill(p, 0, 0, 64, 2, 1);
    fill(p, 0, 78, 64, 2, 1);
    fill(p, 0, 0, 2, 80, 1);
    fill(p, 62, 0, 2, 80, 1);
    // The head, a square ring, with two eyes.
    fill(p, 20, 4, 24, 24, 3);
    fill(p, 22, 6, 20, 20, 0);
    fill(p, 24, 12, 4, 2, 3);
    fill(p, 36, 12, 4, 2, 3);
    // The mouth in whole frame bytes of colour 2.
    int corners = 20;
    switch (label_mouth(label))
    {
    case 1:
        corners = 22;
        break;
    case 2:
        corners = 18;
        break;
    default:
        break;
    }
    fill(p, 28, 20, 8, 2, 2);
    fill(p, 24, corners, 4, 2, 2);
    fill(p, 36, corners, 4, 2, 2);
    // Body, arms and legs.
    fill(p, 30, 28, 4, 28, 3);
    fill(p, 12, 36, 40, 3, 3);
    line(p, 30, 54, 16, 74, 3, 3);
    line(p, 31, 54, 45, 74, 3, 3);
    return p;
}

// Draws the stand-in of kind (full, place or figure frame) labelled label
// and writes it to out. Returns the exit code.
static int stand_in(int kind, const char *label, const char *out, int say_size)
{
    SQZ_PLACE place = {};
    place.palette = 1;
    place.background = 0;
    sqz_kind_place(kind, place.column, place.row);
    SQZ_PICTURE picture = kind == SQZ_FULL          ? stand_in_full(label)
                          : kind == SQZ_PLACE_PANEL ? stand_in_place(label)
                                                    : stand_in_figure(label);
    const char *names[] = {"", "full", "place", "figure"};
    return write_picture(names[kind], picture, place, kind == SQZ_FIGURE_FRAME,
                         out, say_size);
}

static int run_stand_in(int argc, char **argv)
{
    std::vector<const char *> words;
    const char *label = "";
    for (int i = 2; i < argc; i++)
    {
        if (strcmp(argv[i], "--label") == 0 && i + 1 < argc)
        {
            label = argv[++i];
        }
        else if (strncmp(argv[i], "--", 2) == 0)
        {
            usage();
            return 2;
        }
        else
        {
            words.push_back(argv[i]);
        }
    }
    if (words.size() != 2)
    {
        usage();
        return 2;
    }
    int kind = strcmp(words[0], "full") == 0     ? SQZ_FULL
               : strcmp(words[0], "place") == 0  ? SQZ_PLACE_PANEL
               : strcmp(words[0], "figure") == 0 ? SQZ_FIGURE_FRAME
                                                 : SQZ_ANY;
    if (kind == SQZ_ANY)
    {
        usage();
        return 2;
    }
    return stand_in(kind, label, words[1], 1);
}

// Builds the picture name of kind into out_dir, from source_dir/NAME.png
// or as a stand-in labelled label; drawn is the size of the picture read
// from the PNG, 0 x 0 for a stand-in. Returns 0, or 1 after printing what
// is wrong.
static int build_picture(const std::string &source_dir,
                         const std::string &out_dir, const std::string &name,
                         int kind, const char *label, SQZ_PICTURE &drawn)
{
    std::string png = source_dir + "/" + name + ".png";
    std::string out = out_dir + "/" + name + ".sqz";
    drawn = SQZ_PICTURE{};
    std::error_code ec;
    if (!std::filesystem::exists(png, ec))
    {
        return stand_in(kind, label, out.c_str(), 0);
    }
    // The kind gives the size and the place; a side file may say more.
    ENCODE_OPTIONS given = {};
    given.kind = kind;
    given.kind_given = 1;
    return encode(png.c_str(), given, out.c_str(), 0, drawn);
}

static int run_build(int argc, char **argv)
{
    if (argc != 4)
    {
        usage();
        return 2;
    }
    std::string source_dir = argv[2];
    std::string out_dir = argv[3];
    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    if (ec)
    {
        return fail(out_dir.c_str(), "cannot be made (" + ec.message() + ")");
    }
    int failed = 0;
    // Each frame of a figure is drawn over the one before: the frames drawn
    // are all of one size, or a larger one would still show round a
    // smaller.
    std::string first, first_size;
    for (int i = 0; i < PICTURE_FILES; i++)
    {
        PICTURE_FILE picture = picture_file(i);
        std::string name = picture.name;
        int frame = picture.kind == PICTURE_FIGURE ? (i - 10) % 3 : -1;
        const char digit[2] = {(char)('0' + frame), '\0'};
        if (frame == 0)
        {
            first.clear();
        }
        SQZ_PICTURE drawn;
        if (build_picture(source_dir, out_dir, name, SQZ_FULL + picture.kind,
                          frame < 0 ? picture.name : digit, drawn))
        {
            failed = 1;
            continue;
        }
        if (frame < 0 || drawn.width == 0)
        {
            continue;
        }
        std::string size =
            std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
        if (first.empty())
        {
            first = name;
            first_size = size;
        }
        else if (size != first_size)
        {
            std::string png = source_dir + "/" + name + ".png";
            failed = fail(png.c_str(), name + " is " + size + " pixels and " +
                                           first + " " + first_size +
                                           "; the frames of a figure are all "
                                           "of one size");
        }
    }
    return failed;
}

static int run_icon(int argc, char **argv)
{
    std::vector<const char *> words;
    int maskable = 0;
    for (int i = 2; i < argc; i++)
    {
        if (strcmp(argv[i], "--maskable") == 0)
        {
            maskable = 1;
        }
        else if (strncmp(argv[i], "--", 2) == 0)
        {
            usage();
            return 2;
        }
        else
        {
            words.push_back(argv[i]);
        }
    }
    int size = 0;
    if (words.size() != 3 || parse_number(words[2], 1, 4096, size) < 0)
    {
        usage();
        return 2;
    }
    SQZ_COLOUR_PICTURE picture, icon;
    int scale = 0;
    std::string error;
    if (sqz_read_colour_png(words[0], picture, error) < 0 ||
        sqz_icon(picture, size, maskable, icon, scale, error) < 0)
    {
        return fail(words[0], error);
    }
    // A maskable icon is opaque throughout.
    if (sqz_write_rgb_png(words[1], size, size, icon.colours, !maskable,
                          error) < 0)
    {
        return fail(words[1], error);
    }
    return 0;
}

static int run_ico(int argc, char **argv)
{
    if (argc < 4)
    {
        usage();
        return 2;
    }
    std::vector<std::string> pngs(argv + 3, argv + argc);
    std::string error;
    if (sqz_write_ico(argv[2], pngs, error) < 0)
    {
        return fail(argv[2], error);
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2)
    {
        usage();
        return 2;
    }
    std::string command = argv[1];
    if (command == "encode")
    {
        return run_encode(argc, argv);
    }
    if (command == "decode")
    {
        return run_decode(argc, argv);
    }
    if (command == "stand-in")
    {
        return run_stand_in(argc, argv);
    }
    if (command == "build")
    {
        return run_build(argc, argv);
    }
    if (command == "icon")
    {
        return run_icon(argc, argv);
    }
    if (command == "ico")
    {
        return run_ico(argc, argv);
    }
    usage();
    return 2;
}
