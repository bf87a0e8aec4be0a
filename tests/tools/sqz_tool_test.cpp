// sqz_tool_test.cpp -- the picture converter: images the game's decoder
// draws back pixel for pixel, runs, placement, limits, PNG colours, and
// the deportment-sqz program itself, and the page's icons.
#include "common/fixture.h"

#include "media/sqz.h"
#include "platform/platform.h"
#include "screen/scr.h"
#include "tools/sqz/sqz_encode.h"
#include "tools/sqz/sqz_icon.h"
#include "tools/sqz/sqz_png.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using SqzTool = MACHINE;

// A header for column bound w and height h on palette 1 over black, then
// the records.
static std::vector<uint8_t> stream(int w, int h,
                                   const std::vector<uint8_t> &records)
{
    // The records start after eight header bytes. Byte 1 is the column bound, byte 2 the height
    // and byte 3 the palette, and the tests below read the header back by these indices. The casts
    // are needed because the braces allow no narrowing; the largest value used, a height of 200,
    // still fits a byte.
    std::vector<uint8_t> s = {0, (uint8_t)w, (uint8_t)h, 1, 0, 0, 0, 0};
    for (uint8_t b : records)
    {
        s.push_back(b);
    }
    return s;
}

// Shows image with the game's decoder on a blank frame.
static void show(const std::vector<uint8_t> &image, int column, int row)
{
    // The calls before the decoder leave the frame blank, so a test may call show again and again.
    // stray_bytes and the whole-frame comparisons depend on nothing remaining from the image shown
    // before.
    plat_set_mode(0x04);
    scr_set_monitor(0);
    sqz_show(image.data(), (int)image.size(), column, row);
}

// The non-zero frame bytes outside byte columns first..first+columns-1 of
// rows top..top+rows-1, counting the unused ends of both frame halves.
static int stray_bytes(int first, int columns, int top, int rows)
{
    // A map with one entry for each frame byte, 1 where the picture may draw. Going through
    // row_offsets keeps the test right for a frame whose rows do not lie one after another, and
    // bytes that belong to no row stay 0 in the map and so count as stray.
    std::vector<uint8_t> inside(PLAT_FRAME_SIZE, 0);
    // Rows past 199 and byte columns past 79 are skipped, so an area reaching over the edge cannot
    // write outside the map or mark the start of another row.
    for (int r = top; r < top + rows && r < 200; r++)
    {
        for (int c = first; c < first + columns && c < 80; c++)
        {
            inside[row_offsets[r] + c] = 1;
        }
    }
    int stray = 0;
    for (int i = 0; i < PLAT_FRAME_SIZE; i++)
    {
        stray += !inside[i] && plat_frame()[i] != 0;
    }
    return stray;
}

// Pixels are stored one to a byte, row after row, with values 0 to 3. The factors are widened
// before the multiplication so that the product is formed as size_t.
static SQZ_PICTURE flat(int width, int height, uint8_t value)
{
    SQZ_PICTURE p;
    p.width = width;
    p.height = height;
    p.pixels.assign((size_t)width * (size_t)height, value);
    return p;
}

// A picture of pixels from a fixed sequence, too varied for runs.
static SQZ_PICTURE noisy(int width, int height)
{
    SQZ_PICTURE p = flat(width, height, 0);
    uint32_t seed = 12345;
    for (uint8_t &v : p.pixels)
    {
        // The unsigned arithmetic wraps by definition, so the sequence is the same on each run and
        // platform. The value comes from bits 16 and 17 because the lowest bits of such a
        // generator repeat quickly: bit 0 merely alternates.
        seed = seed * 1103515245u + 12345u;
        v = (uint8_t)(seed >> 16 & 3);
    }
    return p;
}

// Fields not set here are zero through the empty braces. Palette 1 has to agree with the palette
// byte that stream() writes, or the byte-for-byte comparison of encoded images would fail.
static SQZ_PLACE place_at(int column, int row)
{
    SQZ_PLACE place = {};
    place.column = column;
    place.row = row;
    place.palette = 1;
    return place;
}

// Encodes picture at place, expecting success.
static std::vector<uint8_t> encode(const SQZ_PICTURE &picture,
                                   const SQZ_PLACE &place, int &replaced)
{
    std::vector<uint8_t> image;
    std::string error;
    // An EXPECT, since the fatal ASSERT forms cannot be used in a function that returns a value.
    // After a failure the caller gets whatever image holds, perhaps nothing, so callers check the
    // size before they index it.
    EXPECT_GT(sqz_encode(picture, place, image, replaced, error), 0) << error;
    return image;
}

// The picture's width and height are not repeated here: the test derives them from the column
// bound and height in the image's own header.
struct STREAM_CASE
{
    const char *name;
    int column, row;
    std::vector<uint8_t> image; // as the encoder must write it
};

// Goes the whole way round: a stream written by hand is drawn by the decoder, the pixels are taken
// from the frame and encoded, and the result must be the same bytes. Starting from a handwritten
// stream means that an encoder and decoder sharing one mistake would not pass.
TEST_F(SqzTool, EncodesWhatTheDecoderDrawsBack)
{
    // 44 columns of 80 rows: 1760 pairs, six runs of 256 and one of 224.
    std::vector<uint8_t> panel;
    for (int i = 0; i < 7; i++)
    {
        // A run's last byte is its length less one, so 0xFF stands for 256 pairs and 223 for 224.
        for (uint8_t b : {0x5A, 0xA5, 0x00, i < 6 ? 0xFF : 223})
        {
            panel.push_back(b);
        }
    }
    // A record is a pair of frame bytes; 0x00 and a count n after it make it n + 1 pairs. As 0x00
    // announces a count, a frame byte of 0 is stored as 0x80. Four columns of 200 rows are 800
    // bytes or 400 pairs: 1 + 256 + 143 in the second case, 256 + 1 + 143 in the third. In the
    // fourth, columns of three bytes force the pair 0x33, 0x44 across two of them.
    const STREAM_CASE cases[] = {
        {"one run", 0, 0, stream(2, 10, {0x55, 0x55, 0x00, 9})},
        {"runs of 1 and 256 pairs, 0 stored as 0x80", 0, 0,
         stream(4, 200,
                {0x1B, 0xE4, 0xFF, 0xFF, 0x00, 0xFF, 0x80, 0x80, 0x00, 142})},
        {"257 pairs take two records", 0, 0,
         stream(4, 200,
                {0xAA, 0xAA, 0x00, 0xFF, 0xAA, 0xAA, 0x55, 0x55, 0x00, 142})},
        {"pairs cross from one column to the next", 0, 40,
         stream(2, 3, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66})},
        {"cell column 5 bounds W at 5 + 2", 5, 7,
         stream(7, 4, {0x12, 0x34, 0x00, 3})},
        {"the place panel", 18, 16, stream(62, 80, panel)},
    };
    for (const STREAM_CASE &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The header's bound adds two units: the start in cells of 8 pixels and the width in bytes
        // of 4 pixels. For the place panel 62 - 18 gives 44 byte columns, which is 176 pixels.
        int columns = c.image[1] - c.column;
        int height = c.image[2];
        show(c.image, c.column, c.row);
        SQZ_PICTURE picture =
            sqz_grab(plat_frame(), 8 * c.column, c.row, 4 * columns, height);
        // Starts at a value the encoder should not leave, so the 0 expected below must have been
        // written by it. Storing a frame byte of 0 as 0x80 is not a replacement and must not be
        // counted.
        int replaced = -1;
        std::vector<uint8_t> image =
            encode(picture, place_at(c.column, c.row), replaced);
        EXPECT_EQ(image, c.image);
        EXPECT_EQ(replaced, 0);
        show(image, c.column, c.row);
        // A cell is two frame bytes wide, hence twice the cell column: cell column 5 begins at
        // byte column 10.
        EXPECT_EQ(stray_bytes(2 * c.column, columns, c.row, height), 0);
        EXPECT_EQ(
            sqz_grab(plat_frame(), 8 * c.column, c.row, 4 * columns, height)
                .pixels,
            picture.pixels);
    }
}

TEST_F(SqzTool, OddColumnsGainABlankColumn)
{
    // Twelve pixels are three byte columns, an odd number. The encoder has to widen them to four,
    // so the header's bound is 3 + 4 and not 3 + 3.
    SQZ_PICTURE picture = flat(12, 5, 0);
    for (int y = 0; y < 5; y++)
    {
        for (int x = 0; x < 12; x++)
        {
            // The four possible bytes of this pattern are 0x1B, 0x6C, 0xB1 and 0xC6. None is 0x80,
            // so no pixel is replaced and each can be compared exactly.
            picture.pixels[(size_t)y * 12 + x] = (uint8_t)((x + y) % 4);
        }
    }
    int replaced = 0;
    std::vector<uint8_t> image = encode(picture, place_at(3, 9), replaced);
    ASSERT_GE(image.size(), 3u);
    EXPECT_EQ(image[1], 3 + 4);
    show(image, 3, 9);
    // Cell column 3 starts at byte column 6, and the four columns allowed include the added one.
    EXPECT_EQ(stray_bytes(6, 4, 9, 5), 0);
    SQZ_PICTURE shown = sqz_grab(plat_frame(), 24, 9, 16, 5);
    for (int y = 0; y < 5; y++)
    {
        for (int x = 0; x < 16; x++)
        {
            // Pixels 12 to 15 of each row are the added column and must show colour 0; those
            // before them must be as they were in the picture.
            int want = x < 12 ? picture.pixels[(size_t)y * 12 + x] : 0;
            EXPECT_EQ(shown.pixels[(size_t)y * 16 + x], want)
                << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(SqzTool, ByteEightyIsStoredAsZeroAndCounted)
{
    // Frame bytes 0x80, 0x80 on row 0 and 0x81, 0x00 on row 1.
    SQZ_PICTURE picture = flat(8, 2, 0);
    // The leftmost pixel of a group takes the top two bits of the byte, so 2, 0, 0, 0 makes 0x80
    // and 2, 0, 0, 1 makes 0x81.
    picture.pixels = {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0};
    int replaced = 0;
    std::vector<uint8_t> image = encode(picture, place_at(0, 0), replaced);
    // Two, for the two bytes of row 0. The true zero at the end of row 1 is also stored as 0x80
    // but loses nothing, so it is not counted.
    EXPECT_EQ(replaced, 2);
    show(image, 0, 0);
    EXPECT_EQ(plat_frame()[row_offsets[0]], 0x00);
    EXPECT_EQ(plat_frame()[row_offsets[0] + 1], 0x00);
    // The nearest neighbour of the byte that has no code must come through untouched.
    EXPECT_EQ(plat_frame()[row_offsets[1]], 0x81);
}

// The two limits are passed to sqz_limit as they stand, so pictures and figure frames go through
// the same test with different numbers.
struct LIMIT_CASE
{
    const char *name;
    SQZ_PICTURE picture;
    int column, row;
    int minimum, maximum;
    int size; // after the limits, -1 for refused
};

TEST_F(SqzTool, LimitsPadShortImagesAndRefuseLongOnes)
{
    // The outcomes are far from the limits. The tiny picture needs 12 bytes with its header and is
    // padded to 30. Noise of 320 x 200 has 16000 frame bytes and hardly a run, far over 8100, and
    // a noisy figure frame has 1280 against 680.
    const LIMIT_CASE cases[] = {
        {"a tiny picture is padded to 30", flat(8, 2, 1), 0, 0, SQZ_PICTURE_MIN,
         SQZ_PICTURE_MAX, 30},
        {"a screen of noise passes 8100", noisy(320, 200), 0, 0,
         SQZ_PICTURE_MIN, SQZ_PICTURE_MAX, -1},
        {"a plain figure frame is padded to 160", flat(64, 80, 0), 2, 98,
         SQZ_FIGURE_MIN, SQZ_FIGURE_MAX, 160},
        {"a busy figure frame passes 680", noisy(64, 80), 2, 98, SQZ_FIGURE_MIN,
         SQZ_FIGURE_MAX, -1},
    };
    for (const LIMIT_CASE &c : cases)
    {
        SCOPED_TRACE(c.name);
        int replaced = 0;
        std::vector<uint8_t> plain =
            encode(c.picture, place_at(c.column, c.row), replaced);
        // sqz_limit pads the image it is given in place, so it works on a copy; the unpadded bytes
        // are needed below for the exact limits and for the comparison of frames.
        std::vector<uint8_t> image = plain;
        std::string error;
        EXPECT_EQ(sqz_limit(image, c.minimum, c.maximum, error), c.size);
        // The maximum itself is allowed, one byte less is not.
        std::vector<uint8_t> copy = plain;
        // With a minimum of 0 no padding can take place, so this call leaves the copy's length
        // alone and the next one can use it again with a limit one byte lower.
        EXPECT_EQ(sqz_limit(copy, 0, (int)plain.size(), error),
                  (int)plain.size());
        EXPECT_EQ(sqz_limit(copy, 0, (int)plain.size() - 1, error), -1);
        if (c.size < 0)
        {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_EQ((int)image.size(), c.size);
        // The bytes before the padding are not compared here; that they still draw the same
        // picture is checked through the decoder below.
        for (size_t i = plain.size(); i < image.size(); i++)
        {
            EXPECT_EQ(image[i], 0x80);
        }
        // The decoder stops before the padding.
        show(plain, c.column, c.row);
        // The whole frame is compared, not just the picture's area, so padding taken for records
        // would show wherever it was drawn.
        std::vector<uint8_t> want = frame_copy();
        show(image, c.column, c.row);
        EXPECT_EQ(frame_copy(), want);
    }
}

struct AREA_CASE
{
    const char *name;
    int width, height, column, row;
    int fits;
};

// The screen is 40 cells or 320 pixels wide. The place panel just fits, as 18 * 8 + 176 is 320,
// and four pixels more do not. A group at cell column 39 starts at pixel 312, and the column added
// to it ends exactly at 320. The tall figure frame would end at 98 + 103 = 201 rows.
static const AREA_CASE AREA_CASES[] = {
    {"the full screen", 320, 200, 0, 0, 1},
    {"the full screen a cell right", 320, 200, 1, 0, 0},
    {"the full screen a row down", 320, 200, 0, 1, 0},
    {"the place panel", 176, 80, 18, 16, 1},
    {"a place picture one group too wide", 180, 80, 18, 16, 0},
    {"a figure frame", 64, 80, 2, 98, 1},
    {"a figure frame too tall", 64, 103, 2, 98, 0},
    {"one group at the last cell, padded", 4, 1, 39, 199, 1},
    {"a cell column past 39", 4, 1, 40, 0, 0},
    {"a width not a multiple of 4", 6, 1, 0, 0, 0},
    {"no rows", 4, 0, 0, 0, 0},
};

TEST_F(SqzTool, RefusesAreasThatLeaveTheScreen)
{
    for (const AREA_CASE &c : AREA_CASES)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> image;
        int replaced = 0;
        std::string error;
        int size =
            sqz_encode(flat(c.width, c.height, 1), place_at(c.column, c.row),
                       image, replaced, error);
        // Success and the error text must agree: a positive size comes with an empty error, a
        // refusal with a message.
        EXPECT_EQ(size > 0, c.fits == 1);
        EXPECT_EQ(error.empty(), c.fits == 1);
    }
}

TEST_F(SqzTool, IndexedPngGivesItsIndices)
{
    SQZ_PICTURE picture = flat(8, 2, 0);
    picture.pixels = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 0, 0, 2, 3, 2, 3};
    // Colours unlike the game's: the indices decide, not the colours.
    const uint32_t odd[4] = {0xFFFFFF, 0x000000, 0x123456, 0xFF0000};
    uint32_t rgb[4];
    sqz_colours(1, 0, rgb);
    std::string error;
    std::string path = dir + "/four.png";
    ASSERT_EQ(sqz_write_png(path.c_str(), picture, odd, 1, error), 1);
    SQZ_PICTURE read;
    ASSERT_EQ(sqz_read_png(path.c_str(), rgb, read, error), 1) << error;
    EXPECT_EQ(read.width, 8);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, picture.pixels);

    // A longer palette is fine while the pixels use entries 0-3 only.
    std::vector<uint32_t> eight(8, 0x808080);
    path = dir + "/eight.png";
    ASSERT_EQ(
        sqz_write_indexed_png(path.c_str(), 8, 2, picture.pixels, eight, error),
        1);
    ASSERT_EQ(sqz_read_png(path.c_str(), rgb, read, error), 1) << error;
    EXPECT_EQ(read.pixels, picture.pixels);
    std::vector<uint8_t> fifth = picture.pixels;
    // The reader has to refuse for what a pixel uses and not for the palette's length, and to name
    // the entry. The file before it had the same palette and was accepted.
    fifth[5] = 5;
    ASSERT_EQ(sqz_write_indexed_png(path.c_str(), 8, 2, fifth, eight, error),
              1);
    EXPECT_EQ(sqz_read_png(path.c_str(), rgb, read, error), -1);
    EXPECT_NE(error.find("entry 5"), std::string::npos) << error;
}

// The fields are applied in order: own replaces the bytes, keep then shortens them, and damage
// changes one of them. A row that leaves a field null or 0 skips that step.
struct BROKEN_CASE
{
    const char *name;
    const char *own;  // the file's bytes; null: a good PNG's,
    size_t keep;      // its first keep bytes (0: all of them),
    int damage;       // with a byte of its header changed under the CRC
    const char *says; // what is wrong, as the error says
};

static const BROKEN_CASE BROKEN_CASES[] = {
    {"empty", "", 0, 0, "not a PNG file (empty)"},
    {"text", "a picture is coming soon\n", 0, 0, "not a PNG file"},
    {"shorter than the signature", nullptr, 5, 0, "not a PNG file (too short)"},
    {"cut short", nullptr, 60, 0,
     "the PNG ends too soon (60 bytes; the file is cut short)"},
    {"damaged", nullptr, 0, 1, "a damaged PNG (IHDR: CRC error)"},
};

TEST_F(SqzTool, ReadingSaysWhatIsWrongWithTheFile)
{
    SQZ_PICTURE picture = flat(8, 2, 1);
    uint32_t rgb[4];
    sqz_colours(1, 0, rgb);
    std::string error;
    std::string good = dir + "/good.png";
    ASSERT_EQ(sqz_write_png(good.c_str(), picture, rgb, 1, error), 1);
    std::vector<uint8_t> bytes = read_file(good);
    // The cut-short case keeps 60 bytes. In a smaller file resize would add zeros instead of
    // cutting, and the case would test something else.
    ASSERT_GT(bytes.size(), 60u);
    std::string path = dir + "/bad.png";
    for (const BROKEN_CASE &c : BROKEN_CASES)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = bytes;
        if (c.own)
        {
            // An empty string has length 0, so the first case writes a file of no bytes.
            bad.assign(c.own, c.own + strlen(c.own));
        }
        if (c.keep)
        {
            bad.resize(c.keep);
        }
        if (c.damage)
        {
            // Before the height come 8 bytes of signature, 4 of the chunk's length, 4 of its type
            // and 4 of the width. The exclusive-or with a value that is not 0 is sure to change
            // the byte, while the checksum stays the old one.
            bad[20] ^= 0x55; // the height's high byte
        }
        write_file(path, bad);
        SQZ_PICTURE read;
        EXPECT_EQ(sqz_read_png(path.c_str(), rgb, read, error), -1);
        EXPECT_EQ(error, c.says);
    }
    // The file has to go first, as a folder cannot be created under a name already taken by a
    // file.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    SQZ_PICTURE read;
    EXPECT_EQ(sqz_read_png(path.c_str(), rgb, read, error), -1);
    EXPECT_EQ(error, "a folder, not a PNG file");
    EXPECT_EQ(sqz_read_png((dir + "/none.png").c_str(), rgb, read, error), -1);
    // The words in brackets are the system's own text for a missing file.
    EXPECT_EQ(error, "cannot be opened (No such file or directory)");
}

struct COLOUR_CASE
{
    const char *name;
    uint8_t palette, background;
    uint32_t colour; // 0xAARRGGBB when alpha
    int alpha;
    int value;
};

// Several rows differ from another in one setting, so that setting must decide. 0x0000C0 gives 0
// over the blue background 1 but 1 over black, and the same white gives 0 or 3 by its alpha. The
// palette value 0xFF must find red as palette 0 does.
static const COLOUR_CASE COLOUR_CASES[] = {
    {"near cyan on palette 1", 1, 0, 0x20A0B0, 0, 1},
    {"near magenta on palette 1", 1, 0, 0xB010A0, 0, 2},
    {"light grey is palette 1's white", 1, 0, 0xC8C8C8, 0, 3},
    {"dark grey is the black background", 1, 0, 0x303030, 0, 0},
    {"red on palette 0", 0, 0, 0xC00000, 0, 2},
    {"brown on palette 0", 0, 0, 0xA05010, 0, 3},
    {"red with the colour burst off", 0xFF, 0, 0xC00000, 0, 2},
    {"blue is a blue background", 1, 1, 0x0000C0, 0, 0},
    {"blue is cyan over black", 1, 0, 0x0000C0, 0, 1},
    {"transparent white is colour 0", 1, 0, 0x00FFFFFF, 1, 0},
    {"opaque white with alpha", 1, 0, 0xFFFFFFFF, 1, 3},
};

TEST_F(SqzTool, OtherPngsTakeTheNearestColourShown)
{
    for (const COLOUR_CASE &c : COLOUR_CASES)
    {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/colour.png";
        std::string error;
        // Four pixels of one colour make a whole byte column, the smallest width that can be
        // encoded.
        ASSERT_EQ(sqz_write_rgb_png(path.c_str(), 4, 1,
                                    std::vector<uint32_t>(4, c.colour), c.alpha,
                                    error),
                  1);
        uint32_t rgb[4];
        // The colours to choose from belong to the case's palette and background; the reader knows
        // nothing of either but these four values.
        sqz_colours(c.palette, c.background, rgb);
        SQZ_PICTURE read;
        ASSERT_EQ(sqz_read_png(path.c_str(), rgb, read, error), 1) << error;
        EXPECT_EQ(read.pixels, std::vector<uint8_t>(4, (uint8_t)c.value));
    }
}

// Runs deportment-sqz with args in the run directory; output holds what
// it printed on both streams. Returns its exit code.
static int run_sqz(const std::string &dir, const std::string &args,
                   std::string &output)
{
    const char *program = DEPORTMENT_SQZ;
    // The program runs from dir, so args can use bare file names, while a relative program path
    // would be looked up from there too. The quotes protect spaces in both paths; args goes to the
    // shell as it is, and callers quote the paths they put in it. The redirections stand in this
    // order so that the error stream follows the output into run.txt.
    std::string cmd =
        "cd '" + dir + "' && '" + program + "' " + args + " > run.txt 2>&1";
    int status = system(cmd.c_str());
    std::ifstream f(dir + "/run.txt");
    std::stringstream text;
    text << f.rdbuf();
    output = text.str();
    // system returns a wait status, not an exit code. A program ended by a signal has no exit code
    // and gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tests compare with this text exactly, line end included, so a change in the program's wording
// has to be made here too.
static std::string size_line(const std::string &name, int width, int height,
                             size_t size, int limit)
{
    return name + ": " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, " + std::to_string(size) + " bytes (limit " +
           std::to_string(limit) + ")\n";
}

TEST_F(SqzTool, ProgramEncodesWithItsSideFileAndDecodes)
{
    SQZ_PICTURE picture = flat(16, 8, 0);
    for (size_t i = 0; i < picture.pixels.size(); i++)
    {
        // The term i / 16 is the row, so each row is the one above moved by a pixel. The pattern
        // holds no byte 0x80, and the decoded picture can be compared exactly.
        picture.pixels[i] = (uint8_t)((i + i / 16) % 4);
    }
    uint32_t rgb[4];
    sqz_colours(0, 0, rgb);
    std::string error;
    ASSERT_EQ(sqz_write_png((dir + "/pic.png").c_str(), picture, rgb, 0, error),
              1);
    // Row 199 leaves the screen; the command line's row wins.
    std::ofstream(dir + "/pic.cfg")
        << "# a test picture\ncolumn: 5\nrow: 199\npalette: 0\n";
    std::string out;
    // Eight rows from row 199 would end at 207, so the encoder refuses and the program exits with
    // 1. The search from position 0 asks whether the output begins with the picture's name.
    EXPECT_EQ(run_sqz(dir, "encode pic.png pic.sqz", out), 1);
    EXPECT_EQ(out.rfind("pic.png: ", 0), 0u) << out;
    ASSERT_EQ(run_sqz(dir, "encode pic.png pic.sqz --row 20", out), 0) << out;
    std::vector<uint8_t> image = read_file(dir + "/pic.sqz");
    EXPECT_EQ(out, size_line("pic.sqz", 16, 8, image.size(), SQZ_PICTURE_MAX));
    ASSERT_GE(image.size(), (size_t)SQZ_PICTURE_MIN);
    // Column 5 and palette 0 still come from the side file: an option on the command line replaces
    // its own setting and no other.
    EXPECT_EQ(image[1], 5 + 4);
    EXPECT_EQ(image[3], 0);

    // The image stores the bound 9 but not where it starts. Only with column 5 does the decoder
    // know that the width is 9 - 5 = 4 byte columns, or 16 pixels.
    ASSERT_EQ(run_sqz(dir, "decode pic.sqz back.png --column 5", out), 0)
        << out;
    SQZ_PICTURE back;
    ASSERT_EQ(sqz_read_png((dir + "/back.png").c_str(), rgb, back, error), 1);
    EXPECT_EQ(back.width, 16);
    EXPECT_EQ(back.height, 8);
    EXPECT_EQ(back.pixels, picture.pixels);

    ASSERT_EQ(run_sqz(dir,
                      "decode pic.sqz full.png --column 5 --row 20 "
                      "--full",
                      out),
              0)
        << out;
    ASSERT_EQ(sqz_read_png((dir + "/full.png").c_str(), rgb, back, error), 1);
    ASSERT_EQ(back.width, 320);
    ASSERT_EQ(back.height, 200);
    for (int y = 0; y < 8; y++)
    {
        for (int x = 0; x < 16; x++)
        {
            // Cell column 5 begins at pixel 40, and row 20 comes from the option.
            EXPECT_EQ(back.pixels[(size_t)(20 + y) * 320 + 40 + x],
                      picture.pixels[(size_t)y * 16 + x]);
        }
    }
}

TEST_F(SqzTool, ProgramAppliesTheFigureLimitsAndWarns)
{
    SQZ_PICTURE picture = flat(16, 4, 0);
    picture.pixels[0] = 2; // frame byte 0x80
    uint32_t rgb[4];
    sqz_colours(1, 0, rgb);
    std::string error;
    ASSERT_EQ(
        sqz_write_png((dir + "/guy0.png").c_str(), picture, rgb, 1, error), 1);
    std::string out;
    // No side file and no position are given: the figure option alone supplies cell column 2 and
    // the narrower limits.
    ASSERT_EQ(run_sqz(dir, "encode guy0.png guy0.sqz --figure", out), 0) << out;
    std::vector<uint8_t> image = read_file(dir + "/guy0.sqz");
    EXPECT_EQ(image.size(), (size_t)SQZ_FIGURE_MIN);
    ASSERT_GE(image.size(), 2u);
    EXPECT_EQ(image[1], 2 + 4); // the figure's cell column 2
    EXPECT_NE(
        out.find(size_line("guy0.sqz", 16, 4, SQZ_FIGURE_MIN, SQZ_FIGURE_MAX)),
        std::string::npos)
        << out;
    // The lost byte is a warning and not a failure; the exit code above is 0 and the file is
    // written.
    EXPECT_NE(out.find("guy0.png: warning: 1 "), std::string::npos) << out;

    EXPECT_EQ(run_sqz(dir, "encode none.png none.sqz", out), 1);
    EXPECT_EQ(out.rfind("none.png: ", 0), 0u) << out;
}

struct KIND_CASE
{
    int kind;
    const char *name;
    int width, height;
    const char *error; // null: the size of the kind
};

// A full picture must be exactly 320 x 200 and a place exactly 176 wide, because each has to cover
// the one before it. Hence the two messages for a place's width: 200 is over the most allowed, 160
// too little to cover. A figure frame has upper bounds, so 40 x 72 passes, and SQZ_ANY asks for no
// size.
static const KIND_CASE KIND_CASES[] = {
    {SQZ_FULL, "title", 320, 200, nullptr},
    {SQZ_FULL, "border2", 320, 199,
     "border2 is 199 pixels high; a full picture is 200, so that it covers "
     "the one before it"},
    {SQZ_FULL, "title", 316, 200,
     "title is 316 pixels wide; a full picture is 320, so that it covers the "
     "one before it"},
    {SQZ_PLACE_PANEL, "place1", 176, 80, nullptr},
    {SQZ_PLACE_PANEL, "place1", 200, 80,
     "place1 is 200 pixels wide; a place is at most 176"},
    {SQZ_PLACE_PANEL, "place3", 176, 96,
     "place3 is 96 pixels high; a place is at most 80"},
    {SQZ_PLACE_PANEL, "blank", 160, 80,
     "blank is 160 pixels wide; a place is 176, so that it covers the one "
     "before it"},
    {SQZ_FIGURE_FRAME, "lady0", 64, 80, nullptr},
    {SQZ_FIGURE_FRAME, "guy1", 40, 72, nullptr},
    {SQZ_FIGURE_FRAME, "man2", 68, 80,
     "man2 is 68 pixels wide; a figure frame is at most 64"},
    {SQZ_FIGURE_FRAME, "bos0", 64, 84,
     "bos0 is 84 pixels high; a figure frame is at most 80"},
    {SQZ_ANY, "drawing", 8, 8, nullptr},
};

TEST_F(SqzTool, EachKindHasItsSize)
{
    for (const KIND_CASE &c : KIND_CASES)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        std::string error;
        EXPECT_EQ(
            sqz_check_kind(flat(c.width, c.height, 1), c.kind, c.name, error),
            c.error ? -1 : 1);
        // On success the error must be empty as well, so a message left behind for a good picture
        // fails here.
        EXPECT_EQ(error, c.error ? c.error : "");
    }
}

TEST_F(SqzTool, SaysInPixelsWhereAPictureLeavesTheScreen)
{
    // The numbers in the texts follow from the position: cell column 18 is pixel 144 and leaves
    // 320 - 144 = 176, column 39 leaves 8, and row 98 leaves 200 - 98 = 102 rows. The third row of
    // the table stands for a width that could not fit even before padding.
    struct
    {
        int width, height, column, row;
        const char *error;
    } cases[] = {
        {180, 80, 18, 16,
         "the picture is 180 pixels wide from pixel 144 (cell column 18); the "
         "screen ends at pixel 319, so at most 176 fit"},
        {4, 1, 39, 200 - 1, nullptr},
        {12, 1, 39, 0,
         "the picture is 12 pixels wide from pixel 312 (cell column 39); the "
         "screen ends at pixel 319, so at most 8 fit"},
        {64, 103, 2, 98,
         "the picture is 103 pixels high from row 98; the screen ends at row "
         "199, so at most 102 fit"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.error ? c.error : "fits");
        std::vector<uint8_t> image;
        int replaced = 0;
        std::string error;
        sqz_encode(flat(c.width, c.height, 1), place_at(c.column, c.row), image,
                   replaced, error);
        EXPECT_EQ(error, c.error ? c.error : "");
    }
}

// The column bound is the position in cells plus the width in bytes, so it shows at once which
// position the program chose and how wide the picture came out.
struct PROGRAM_KIND_CASE
{
    const char *name; // the PNG's, without .png
    int width, height;
    const char *side_file; // null: none
    const char *options;
    const char *error; // what follows "NAME.png: ", null: encoded
    int w;             // the header's column bound when encoded
};

// Each kind has its own position. A side file may repeat it, as row 16 for a place, but may not
// move it, and neither may an option. The kind can come from the side file too, and then its size
// rule applies. The sketch has no kind and goes where it is told: 10 + 200 / 4 is 60.
static const PROGRAM_KIND_CASE PROGRAM_KIND_CASES[] = {
    {"title", 320, 200, nullptr, "--full", nullptr, 80},
    {"place1", 176, 80, nullptr, "--place", nullptr, 18 + 44},
    {"place1", 176, 80, "row: 16\n", "--place", nullptr, 18 + 44},
    {"place1", 200, 80, nullptr, "--place",
     "place1 is 200 pixels wide; a place is at most 176", 0},
    {"place2", 176, 80, "column: 5\n", "--place",
     "place2 is a place, drawn at cell column 18, row 16; not at column 5, "
     "row 16",
     0},
    {"girl1", 64, 80, nullptr, "--figure --row 90",
     "girl1 is a figure frame, drawn at cell column 2, row 98; not at "
     "column 2, row 90",
     0},
    {"girl1", 64, 88, "figure: yes\n", "",
     "girl1 is 88 pixels high; a figure frame is at most 80", 0},
    // The command line's kind wins over the side file's.
    {"border1", 320, 200, "figure: yes\n", "--full", nullptr, 80},
    {"sketch", 200, 80, nullptr, "--column 10 --row 16", nullptr, 10 + 50},
};

TEST_F(SqzTool, ProgramGivesEachKindItsSizeAndPlace)
{
    for (const PROGRAM_KIND_CASE &c : PROGRAM_KIND_CASES)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.options);
        std::string png = std::string(c.name) + ".png";
        std::string cfg = dir + "/" + c.name + ".cfg";
        uint32_t rgb[4];
        sqz_colours(1, 0, rgb);
        std::string error;
        ASSERT_EQ(sqz_write_png((dir + "/" + png).c_str(),
                                flat(c.width, c.height, 1), rgb, 1, error),
                  1);
        // place1 occurs several times, and the side file of one case would otherwise still apply
        // to the next.
        std::filesystem::remove(cfg);
        if (c.side_file)
        {
            std::ofstream(cfg) << c.side_file;
        }
        // Removed before the run, so that a file found afterwards was written by it. The refused
        // cases rely on this to show that nothing was left behind.
        std::filesystem::remove(dir + "/out.sqz");
        std::string out;
        int code = run_sqz(dir, "encode " + png + " out.sqz " + c.options, out);
        if (c.error)
        {
            EXPECT_EQ(code, 1);
            EXPECT_EQ(out, png + ": " + c.error + "\n");
            EXPECT_FALSE(std::filesystem::exists(dir + "/out.sqz"));
            continue;
        }
        ASSERT_EQ(code, 0) << out;
        std::vector<uint8_t> image = read_file(dir + "/out.sqz");
        ASSERT_GE(image.size(), 3u);
        EXPECT_EQ(image[1], c.w);
        EXPECT_EQ(image[2], c.height);
    }
    std::string out;
    // Two kinds at once are a mistake in the command, which exits with 2, unlike the 1 for a
    // picture that is refused. The PNG is the one the first case wrote.
    EXPECT_EQ(run_sqz(dir, "encode title.png out.sqz --full --place", out), 2);
}

// Runs the build's picture command on the PNGs of dir/pictures (name to
// width and height) into dir/game; out holds what it printed.
static int run_pictures(const std::string &dir,
                        const std::map<std::string, std::pair<int, int>> &pngs,
                        std::string &out)
{
    // Both folders go, or pictures of the previous case would be built again and its results taken
    // for new ones. The game folder is not made again here: the build has to create it.
    std::filesystem::remove_all(dir + "/pictures");
    std::filesystem::remove_all(dir + "/game");
    std::filesystem::create_directories(dir + "/pictures");
    uint32_t rgb[4];
    sqz_colours(1, 0, rgb);
    for (const auto &[name, size] : pngs)
    {
        std::string error;
        EXPECT_EQ(sqz_write_png((dir + "/pictures/" + name + ".png").c_str(),
                                flat(size.first, size.second, 1), rgb, 1,
                                error),
                  1);
    }
    // The folder names are relative, which works because run_sqz changes to dir first. Pixels of
    // value 1 give the frame byte 0x55, so these pictures cause no warning and a good build can be
    // expected to print nothing.
    return run_sqz(dir, "build pictures game", out);
}

TEST_F(SqzTool, BuildGivesEachPictureTheKindOfItsName)
{
    struct
    {
        const char *name;
        std::map<std::string, std::pair<int, int>> pngs;
        const char *error; // part of what it prints, null: built silently
    } cases[] = {
        {"all stand-ins", {}, nullptr},
        {"pictures of their sizes",
         {{"title", {320, 200}},
          {"place1", {176, 80}},
          {"guy0", {48, 80}},
          {"guy1", {48, 80}},
          {"lady2", {64, 80}}},
         nullptr},
        {"a place too wide",
         {{"place1", {200, 80}}},
         "place1 is 200 pixels wide; a place is at most 176"},
        {"a border too short",
         {{"border3", {320, 180}}},
         "border3 is 180 pixels high; a full picture is 200"},
        {"a figure frame too tall",
         {{"bos2", {64, 96}}},
         "bos2 is 96 pixels high; a figure frame is at most 80"},
        {"frames of a figure of two sizes",
         {{"man0", {64, 80}}, {"man1", {60, 80}}},
         "pictures/man1.png: man1 is 60x80 pixels and man0 64x80; the frames "
         "of a figure are all of one size\n"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string out;
        int code = run_pictures(dir, c.pngs, out);
        if (c.error)
        {
            EXPECT_NE(code, 0);
            EXPECT_NE(out.find(c.error), std::string::npos) << out;
            continue;
        }
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(out, "");
        // Each name must have its image even when the case supplied few PNGs or none.
        for (const char *name : picture_names)
        {
            EXPECT_TRUE(std::filesystem::exists(dir + "/game/" + name + ".sqz"))
                << name;
        }
    }
}

struct STAND_IN_CASE
{
    const char *args;
    int w, h; // the header's column bound and height
    int minimum, maximum;
};

// The bounds follow from each kind's position and width: 0 + 80 for a full picture, 18 + 44 for a
// place and 2 + 16 for a figure. Three labels of one figure are here so that their images can be
// told apart below.
static const STAND_IN_CASE STAND_IN_CASES[] = {
    {"full", 80, 200, SQZ_PICTURE_MIN, SQZ_PICTURE_MAX},
    {"place --label place1", 62, 80, SQZ_PICTURE_MIN, SQZ_PICTURE_MAX},
    {"figure --label lady0", 18, 80, SQZ_FIGURE_MIN, SQZ_FIGURE_MAX},
    {"figure --label lady1", 18, 80, SQZ_FIGURE_MIN, SQZ_FIGURE_MAX},
    {"figure --label lady2", 18, 80, SQZ_FIGURE_MIN, SQZ_FIGURE_MAX},
};

TEST_F(SqzTool, StandInsFitTheirLimitsAndRepeat)
{
    std::vector<std::vector<uint8_t>> figures;
    for (const STAND_IN_CASE &c : STAND_IN_CASES)
    {
        SCOPED_TRACE(c.args);
        std::string kind = c.args;
        // Without a space, find gives npos and substr keeps the whole text, so "full" stays as it
        // is.
        kind = kind.substr(0, kind.find(' '));
        std::vector<uint8_t> runs[2];
        // The same command twice over the same file name: the bytes must be equal, so nothing that
        // changes from run to run, such as the time, may enter the image.
        for (std::vector<uint8_t> &bytes : runs)
        {
            std::string out;
            ASSERT_EQ(
                run_sqz(dir, std::string("stand-in ") + c.args + " s.sqz", out),
                0)
                << out;
            EXPECT_EQ(out.find("warning"), std::string::npos) << out;
            bytes = read_file(dir + "/s.sqz");
        }
        EXPECT_EQ(runs[0], runs[1]);
        const std::vector<uint8_t> &image = runs[0];
        EXPECT_GE((int)image.size(), c.minimum);
        EXPECT_LE((int)image.size(), c.maximum);
        ASSERT_GE(image.size(), 8u);
        EXPECT_EQ(image[1], c.w);
        EXPECT_EQ(image[2], c.h);
        EXPECT_EQ(image[3], 1);
        EXPECT_EQ(image[4], 0);
        if (kind == "figure")
        {
            figures.push_back(image);
        }
        if (kind == "full")
        {
            show(image, 0, 0);
            // The points sit on both outer columns at half height, inside the frame, and four
            // pixels apart in the corner, which lie in different stripes.
            EXPECT_EQ(frame_pixel(0, 100), 3); // the border
            EXPECT_EQ(frame_pixel(319, 100), 3);
            EXPECT_EQ(frame_pixel(160, 20), 0); // the inside
            EXPECT_EQ(frame_pixel(0, 0), 1);    // stripes in the corner
            EXPECT_EQ(frame_pixel(4, 0), 3);
        }
    }
    // Compared in pairs, the three frames must differ, so the label has to have an effect on the
    // image.
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_NE(figures[0], figures[1]);
    EXPECT_NE(figures[0], figures[2]);
    EXPECT_NE(figures[1], figures[2]);
}

TEST_F(SqzTool, ShippedPicturesShowEveryPixelAsDrawn)
{
    // The frame byte 0x80 (a colour-2 pixel left of three of colour 0)
    // has no code: the build only warns and the game shows those four
    // pixels as colour 0, so a stroke of a letter or an outline vanishes.
    // None of the pictures we ship may hold one.
    int pictures = 0;
    for (const auto &entry : std::filesystem::directory_iterator(
             std::string(DEPORTMENT_DATA) + "/pictures"))
    {
        if (entry.path().extension() != ".png")
        {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        pictures++;
        uint32_t rgb[4];
        sqz_colours(1, 16, rgb); // the shipped PNGs are indexed: unused
        SQZ_PICTURE picture;
        std::string error;
        ASSERT_EQ(sqz_read_png(entry.path().c_str(), rgb, picture, error), 1)
            << error;
        std::string lost;
        for (int y = 0; y < picture.height; y++)
        {
            // Groups are counted from the picture's left edge. A picture is placed at whole cells
            // of 8 pixels, so these groups are the same ones that share a byte in the frame.
            for (int x = 0; x + 4 <= picture.width; x += 4)
            {
                const uint8_t *p = &picture.pixels[y * picture.width + x];
                // Position within the group matters: 2, 0, 0, 0 is the byte in question, while 0,
                // 2, 0, 0 is 0x20 and has a code.
                if (sqz_frame_byte(p) == 0x80)
                {
                    // The places are gathered so that one failure lists each of them for the
                    // picture and the artist can mend them together.
                    lost += " x " + std::to_string(x) + " row " +
                            std::to_string(y) + ";";
                }
            }
        }
        EXPECT_EQ(lost, "");
    }
    // An empty folder would pass the loop without a single check.
    EXPECT_GT(pictures, 0);
}

// Whether icon is picture at scale k from (x0, y0), each pixel a block of
// its colour (over black when maskable), and around it transparent or,
// maskable, black.
static std::string icon_fault(const SQZ_COLOUR_PICTURE &icon,
                              const SQZ_COLOUR_PICTURE &picture, int k, int x0,
                              int y0, int maskable)
{
    for (int y = 0; y < icon.height; y++)
    {
        for (int x = 0; x < icon.width; x++)
        {
            // The sign is tested first because integer division rounds toward zero: with a scale
            // of 2, -1 / 2 would be 0, and the margin left of the icon would count as the
            // picture's first pixel.
            int px = x - x0 >= 0 ? (x - x0) / k : -1;
            int py = y - y0 >= 0 ? (y - y0) / k : -1;
            // Outside the picture the whole value is fixed, colour bits too: 0 for a plain icon,
            // opaque black for a maskable one.
            uint32_t want = maskable ? 0xFF000000u : 0;
            if (px >= 0 && px < picture.width && py >= 0 && py < picture.height)
            {
                uint32_t c = picture.colours[(size_t)py * picture.width + px];
                want = c;
                if (maskable)
                {
                    uint32_t a = c >> 24;
                    // Each channel is weighted with alpha over black and rounded down, and the
                    // result is opaque. A channel of 200 at alpha 0x80 becomes 200 * 128 / 255 =
                    // 100. The encoder of the icon has to round the same way to match.
                    want = 0xFF000000u | ((c >> 16 & 0xFF) * a / 255) << 16 |
                           ((c >> 8 & 0xFF) * a / 255) << 8 |
                           (c & 0xFF) * a / 255;
                }
            }
            uint32_t got = icon.colours[(size_t)y * icon.width + x];
            if (got != want)
            {
                char text[80];
                snprintf(text, sizeof text, "(%d, %d) is %08X, not %08X", x, y,
                         got, want);
                // The array is turned into the returned string before it goes out of scope. The
                // first difference ends the search, as one wrong block would otherwise fill the
                // output.
                return text;
            }
        }
    }
    return "";
}

struct ICON_CASE
{
    const char *what;
    int width, height;
    const char *shows; // a row after another, '.' transparent
    int size, maskable;
    int scale, x0, y0; // 0: no icon
};

// In the first case 9 / 4 gives scale 2, a block of 8 x 4, with margins (9 - 8) / 2 = 0 and (9 -
// 4) / 2 = 2. In the third, scale 3 would put the opaque corners about 4.2 pixels from the centre,
// so scale 2 with about 2.8 is expected. In the fourth the opaque middle stays near the centre,
// and the transparent ends may go to the edge at scale 4.
static const ICON_CASE ICON_CASES[] = {
    {"the largest whole scale, centred", 4, 2, "ABCDEF.G", 9, 0, 2, 0, 2},
    {"an odd margin falls to the left and top", 2, 1, "AB", 7, 0, 3, 0, 2},
    {"maskable: corners within the circle", 2, 2, "ABCD", 10, 1, 2, 3, 3},
    {"maskable: a transparent edge may leave it", 3, 1, ".A.", 12, 1, 4, 0, 4},
    {"maskable: a half-seen pixel is over black", 3, 1, "AaB", 12, 1, 2, 3, 5},
    {"larger than the icon", 10, 1, "AAAAAAAAAA", 5, 0, 0, 0, 0},
};

TEST_F(SqzTool, IconsScaleEachPixelToAWholeBlock)
{
    for (const ICON_CASE &c : ICON_CASES)
    {
        SCOPED_TRACE(c.what);
        SQZ_COLOUR_PICTURE picture = {c.width, c.height, {}};
        for (const char *p = c.shows; *p; p++)
        {
            // Letters in capitals opaque, in small letters half seen.
            uint32_t alpha = *p == '.'                  ? 0
                             : (*p >= 'a' && *p <= 'z') ? 0x80
                                                        : 0xFF;
            // The multiplication spreads the letter's code over the three channels, so that
            // different letters have different colours: 'A' becomes 0x41C445. A dot gets colour
            // bits as well under its alpha of 0, and in a plain icon they must be kept.
            picture.colours.push_back(alpha << 24 |
                                      ((uint32_t)(*p * 0x010305) & 0xFFFFFF));
        }
        SQZ_COLOUR_PICTURE icon;
        int scale = -1;
        std::string error;
        int made = sqz_icon(picture, c.size, c.maskable, icon, scale, error);
        if (c.scale == 0)
        {
            EXPECT_EQ(made, -1);
            // The size in the text is fixed because a single case is refused, the one with size 5.
            EXPECT_NE(error.find("fit no icon of 5 x 5"), std::string::npos)
                << error;
            continue;
        }
        ASSERT_EQ(made, 1) << error;
        EXPECT_EQ(scale, c.scale);
        ASSERT_EQ(icon.width, c.size);
        ASSERT_EQ(icon.height, c.size);
        EXPECT_EQ(icon_fault(icon, picture, c.scale, c.x0, c.y0, c.maskable),
                  "");
    }
}

TEST_F(SqzTool, ProgramMakesThePagesIconsFromTheDesktopIcon)
{
    // The desktop icon's 48 x 48 in the page's sizes: whole scales, and
    // for maskable ones the bow within the circle.
    std::string source =
        std::string(DEPORTMENT_DATA) + "/desktop/deportment.png";
    SQZ_COLOUR_PICTURE picture;
    std::string error;
    ASSERT_EQ(sqz_read_colour_png(source.c_str(), picture, error), 1) << error;
    ASSERT_EQ(picture.width, 48);
    // 48 goes into 192 four times without a margin, and into 512 ten times, which makes 480 and
    // leaves 16 on each side. The maskable scales are smaller, 96 of 192 and 336 of 512, to keep
    // the opaque pixels within the circle.
    struct
    {
        const char *args;
        int size, maskable, scale;
    } icons[] = {
        {"192", 192, 0, 4},
        {"512", 512, 0, 10},
        {"192 --maskable", 192, 1, 2},
        {"512 --maskable", 512, 1, 7},
    };
    for (const auto &i : icons)
    {
        SCOPED_TRACE(i.args);
        std::string out;
        ASSERT_EQ(run_sqz(dir, "icon '" + source + "' icon.png " + i.args, out),
                  0)
            << out;
        EXPECT_EQ(out, "");
        SQZ_COLOUR_PICTURE icon;
        ASSERT_EQ(sqz_read_colour_png((dir + "/icon.png").c_str(), icon, error),
                  1)
            << error;
        ASSERT_EQ(icon.width, i.size);
        ASSERT_EQ(icon.height, i.size);
        // The source is taken as square, so one margin serves for both directions.
        int x0 = (i.size - 48 * i.scale) / 2;
        EXPECT_EQ(icon_fault(icon, picture, i.scale, x0, x0, i.maskable), "");
    }
    std::string out;
    // 40 is less than the picture's 48, so not even scale 1 fits and the exit code is 1. Leaving
    // out the size is a mistake in the command and gives 2.
    EXPECT_EQ(run_sqz(dir, "icon '" + source + "' icon.png 40", out), 1);
    EXPECT_NE(out.find("fit no icon of 40 x 40"), std::string::npos) << out;
    EXPECT_EQ(run_sqz(dir, "icon '" + source + "' icon.png", out), 2);
}

// The little-endian number of n bytes at place.
static unsigned le(const std::string &bytes, size_t place, int n)
{
    unsigned v = 0;
    // From the last byte down, since it is the most significant: the bytes 0x2C, 0x01 give 1 and
    // then 1 * 256 + 44 = 300.
    for (int i = n - 1; i >= 0; i--)
    {
        // The cast comes first because char may be signed; a byte of 0xFF would otherwise be -1
        // and set the upper bits of the number.
        v = v << 8 | (uint8_t)bytes[place + i];
    }
    return v;
}

static std::string file_bytes(const std::string &path)
{
    // Binary mode and a string keep zero bytes and line ends as they are in the file. A file that
    // cannot be opened gives an empty string.
    std::ifstream f(path, std::ios::binary);
    std::stringstream bytes;
    bytes << f.rdbuf();
    return bytes.str();
}

TEST_F(SqzTool, ProgramGathersIconsIntoAWindowsIconFile)
{
    std::string source =
        std::string(DEPORTMENT_DATA) + "/desktop/deportment.png";
    std::string out;
    ASSERT_EQ(run_sqz(dir, "icon '" + source + "' i96.png 96", out), 0) << out;
    ASSERT_EQ(run_sqz(dir, "icon '" + source + "' i256.png 256", out), 0)
        << out;
    ASSERT_EQ(
        run_sqz(dir, "ico app.ico '" + source + "' i96.png i256.png", out), 0)
        << out;
    EXPECT_EQ(out, "");
    std::string ico = file_bytes(dir + "/app.ico");
    // Six bytes of header and three entries of 16 must be there before le may index them.
    ASSERT_GE(ico.size(), 6u + 3 * 16);
    EXPECT_EQ(le(ico, 0, 2), 0u);
    EXPECT_EQ(le(ico, 2, 2), 1u);
    ASSERT_EQ(le(ico, 4, 2), 3u);
    // Each entry its size (256 as 0) and the PNG's own bytes, in order,
    // one after another.
    const struct
    {
        std::string png;
        unsigned size;
    } entries[] = {
        {source, 48}, {dir + "/i96.png", 96}, {dir + "/i256.png", 0}};
    // The first PNG follows the entries directly, at 6 + 48 = 54. The position is then moved on by
    // each PNG's length, so a gap or a wrong offset fails at the next entry.
    size_t next = 6 + 3 * 16;
    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE(entries[i].png);
        size_t e = 6 + 16 * (size_t)i;
        EXPECT_EQ(le(ico, e, 1), entries[i].size);
        EXPECT_EQ(le(ico, e + 1, 1), entries[i].size);
        // In an entry, byte 4 begins the number of colour planes, byte 6 the bits per pixel, byte
        // 8 the length of the image and byte 12 its offset from the start of the file.
        EXPECT_EQ(le(ico, e + 4, 2), 1u);
        EXPECT_EQ(le(ico, e + 6, 2), 32u);
        std::string png = file_bytes(entries[i].png);
        ASSERT_EQ(le(ico, e + 8, 4), png.size());
        ASSERT_EQ(le(ico, e + 12, 4), next);
        EXPECT_EQ(ico.substr(next, png.size()), png);
        next += png.size();
    }
    // Nothing may follow the last PNG.
    EXPECT_EQ(ico.size(), next);
    // A picture no icon can be, and a missing one.
    ASSERT_EQ(run_sqz(dir, "icon '" + source + "' i300.png 300", out), 0)
        << out;
    EXPECT_EQ(run_sqz(dir, "ico bad.ico i300.png", out), 1);
    EXPECT_NE(out.find("at most 256 pixels"), std::string::npos) << out;
    EXPECT_EQ(run_sqz(dir, "ico bad.ico none.png", out), 1);
    // No PNG named at all is again a mistake in the command, with exit code 2.
    EXPECT_EQ(run_sqz(dir, "ico bad.ico", out), 2);
}
