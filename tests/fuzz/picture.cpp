// picture.cpp -- fuzzes the picture decoder: an input as a picture drawn
// where the game draws pictures and figure frames, straight from memory
// and through the loading of named pictures and figures.
#include "fuzz/fuzz.h"

#include "game/game.h"
#include "media/figure.h"
#include "media/pictures.h"
#include "media/scenes.h"
#include "media/sqz.h"
#include "platform/platform.h"
#include "screen/scr.h"

#include <cstring>
#include <vector>

// Draws the image on a blank frame at cell column, pixel row: nothing
// outside the rows of its height and left of its first byte column
// changes.
static void draw_at(const uint8_t *data, size_t size, int column, int row)
{
    uint8_t *frame = plat_frame();
    memset(frame, 0, PLAT_FRAME_SIZE);
    sqz_show(data, (int)size, column, row);
    if (size < SQZ_HEADER)
    {
        return;
    }
    int height = data[2] ? data[2] : 1;
    for (int y = 0; y < 200; y++)
    {
        int inside = y >= row && y < row + height;
        for (int x = 0; x < 80; x++)
        {
            if (!inside || x < 2 * column)
            {
                FUZZ_CHECK(frame[row_offsets[y] + x] == 0);
            }
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_machine(0);
    // A copy that holds no more than the loader reads, so that reading
    // past the image is seen.
    size_t n = size < (size_t)SQZ_CAPACITY ? size : SQZ_CAPACITY;
    std::vector<uint8_t> image(data, data + n);
    // The places of the full-screen pictures, the place panel and the
    // figure.
    for (const PICTURE_PLACE &at : PICTURE_PLACES)
    {
        draw_at(image.data(), n, at.column, at.row);
    }
    // The same bytes as a named picture and as every figure frame.
    FUZZ_PART all = {data, size};
    fuzz_write("title.sqz", all);
    fuzz_write("place2.sqz", all);
    for (const char *name : figure_sets)
    {
        fuzz_write(name, all);
    }
    backload(0);
    scene_shown = 0;
    backload(7);
    load_figures();
    for (int f = 0; f < 3; f++)
    {
        show_figure(f);
    }
    return 0;
}
