// sqz_decode_test.cpp -- the picture decoder reads only the bytes it is
// given and writes only the frame's picture cells, whatever a file says.
#include "common/fixture.h"

#include "media/sqz.h"
#include "platform/platform.h"
#include "screen/scr.h"

using SqzDecodeSafety = MACHINE;

static std::vector<uint8_t> header(int w, int h)
{
    return {0, (uint8_t)w, (uint8_t)h, 1, 0, 0, 0, 0};
}

static std::vector<uint8_t> join(std::vector<uint8_t> a,
                                 const std::vector<uint8_t> &b)
{
    for (uint8_t x : b)
    {
        a.push_back(x);
    }
    return a;
}

static std::vector<uint8_t> repeat(const std::vector<uint8_t> &record,
                                   int times)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < times; i++)
    {
        out = join(out, record);
    }
    return out;
}

struct SAFETY_CASE
{
    const char *name;
    std::vector<uint8_t> data;  // the bytes given
    std::vector<uint8_t> guard; // lying after them, drawn if they were read
    int column, row;            // where the picture is shown
    int first, columns;         // the byte columns drawn
    int top, rows;              // and the pixel rows
    uint8_t value;              // in every cell drawn; the rest stays 0
};

TEST_F(SqzDecodeSafety, StaysWithinItsBytesAndTheFrame)
{
    const std::vector<uint8_t> more = {0x55, 0x55, 0x00, 0x03};
    const std::vector<uint8_t> run = {0xFF, 0xFF, 0x00, 0xFF};
    const std::vector<uint8_t> short_header = {0, 2, 2, 1, 0};
    const std::vector<uint8_t> rest_of_pair = {0x55, 0x00, 0x03};
    const std::vector<uint8_t> count = {0x03};
    const SAFETY_CASE cases[] = {
        {"a header cut short", short_header, join({0, 0, 0}, more), 0, 0, 0, 0,
         0, 0, 0},
        {"a pair cut in the middle", join(header(2, 4), {0x55}), rest_of_pair,
         0, 0, 0, 0, 0, 0, 0},
        {"a run without its count draws once",
         join(header(2, 4), {0x55, 0x55, 0x00}), count, 0, 0, 0, 1, 0, 2, 0x55},
        {"rows past 199", join(header(2, 20), run), more, 0, 190, 0, 2, 190, 10,
         0xFF},
        {"a height of 255 from row 199",
         join(header(2, 255), {0xFF, 0xFF, 0x00, 0xFE}), more, 0, 199, 0, 2,
         199, 1, 0xFF},
        {"W of 255 at cell column 39", join(header(255, 200), repeat(run, 85)),
         more, 39, 0, 78, 2, 0, 200, 0xFF},
        {"a height of 0 draws as 1",
         join(header(4, 0), {0x11, 0x11, 0x00, 0x01}), more, 0, 10, 0, 4, 10, 1,
         0x11},
    };
    for (const SAFETY_CASE &c : cases)
    {
        SCOPED_TRACE(c.name);
        plat_set_mode(0x04);
        std::vector<uint8_t> buffer = join(c.data, c.guard);
        sqz_show(buffer.data(), (int)c.data.size(), c.column, c.row);

        std::vector<uint8_t> drawn(PLAT_FRAME_SIZE, 0);
        for (int r = c.top; r < c.top + c.rows; r++)
        {
            for (int x = c.first; x < c.first + c.columns; x++)
            {
                drawn[row_offsets[r] + x] = 1;
                EXPECT_EQ(plat_frame()[row_offsets[r] + x], c.value)
                    << "byte column " << x << ", row " << r;
            }
        }
        // Everything else, the unused ends of both frame halves too, is
        // untouched: no row or column wrapped into another.
        int stray = 0;
        for (int i = 0; i < PLAT_FRAME_SIZE; i++)
        {
            stray += !drawn[i] && plat_frame()[i] != 0;
        }
        EXPECT_EQ(stray, 0);
    }
}
