// png.cpp -- fuzzes the PNG input of the picture converter: an input read
// as a PNG in the colours of palette 1. What reads gives pixel values
// 0-3 within the screen; coded as a picture and drawn by the game's own
// decoder it shows as read, but for the frame bytes 0x80 the code has no
// place for.
#include "fuzz/fuzz.h"

#include "media/sqz.h"
#include "platform/platform.h"
#include "screen/scr.h"
#include "tools/sqz/sqz_encode.h"
#include "tools/sqz/sqz_png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_machine(0);
    fuzz_write("in.png", FUZZ_PART{data, size});
    uint32_t rgb[4];
    sqz_colours(1, 0, rgb);
    SQZ_PICTURE picture;
    std::string error;
    std::string path = fuzz_folder() + "/in.png";
    if (sqz_read_png(path.c_str(), rgb, picture, error) < 0)
    {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(picture.width >= 1 && picture.width <= 320);
    FUZZ_CHECK(picture.height >= 1 && picture.height <= 200);
    FUZZ_CHECK(picture.pixels.size() ==
               (size_t)picture.width * (size_t)picture.height);
    for (uint8_t p : picture.pixels)
    {
        FUZZ_CHECK(p <= 3);
    }

    SQZ_PLACE place = {0, 0, 1, 0};
    std::vector<uint8_t> image;
    int replaced = 0;
    if (sqz_encode(picture, place, image, replaced, error) < 0)
    {
        FUZZ_CHECK(picture.width % 4 != 0);
        return 0;
    }
    plat_set_mode(0x04);
    scr_set_monitor(0);
    sqz_show(image.data(), (int)image.size(), place.column, place.row);
    SQZ_PICTURE shown =
        sqz_grab(plat_frame(), 0, 0, picture.width, picture.height);
    int lost = 0;
    for (int y = 0; y < picture.height; y++)
    {
        for (int x = 0; x < picture.width; x += 4)
        {
            size_t at = (size_t)y * picture.width + x;
            uint8_t b = sqz_frame_byte(&picture.pixels[at]);
            uint8_t s = sqz_frame_byte(&shown.pixels[at]);
            FUZZ_CHECK(s == (b == 0x80 ? 0 : b));
            lost += b == 0x80;
        }
    }
    FUZZ_CHECK(lost == replaced);
    return 0;
}
