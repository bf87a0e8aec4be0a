// picture_scale.cpp -- the frame in its colours at the size it is shown.

#include "backends/picture_scale.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>

constexpr int FRAME_W = 320;
constexpr int FRAME_H = 200;
// Weights of a blend, in 256ths.
constexpr uint32_t WHOLE = 256;

PICTURE_PLACE picture_place(int out_w, int out_h, int square)
{
    int w, h;
    if (square)
    {
        int k = std::min(out_w / FRAME_W, out_h / FRAME_H);
        k = k < 1 ? 1 : k;
        w = FRAME_W * k;
        h = FRAME_H * k;
    }
    else
    {
        w = out_w;
        h = out_w * 3 / 4;
        if (h > out_h)
        {
            h = out_h;
            w = out_h * 4 / 3;
        }
        w = w < FRAME_W ? FRAME_W : w;
        h = h < FRAME_H ? FRAME_H : h;
    }
    return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

// One picture pixel along an axis: the first frame pixel it covers, and
// that pixel's share of it (the rest is the next pixel's).
struct SPAN
{
    int first;
    uint32_t share;
};

// The spans of out picture pixels over in frame pixels, out >= in.
static void spans(SPAN *s, int out, int in)
{
    for (int i = 0; i < out; i++)
    {
        // Picture pixel i covers frame positions [i, i + 1) * in / out; in
        // 256ths of a picture pixel, frame pixel first ends at edge.
        int first = (int)((int64_t)i * in / out);
        int64_t edge = ((int64_t)(first + 1) * out * WHOLE + in - 1) / in;
        int64_t share = edge - (int64_t)i * WHOLE;
        s[i] = {first, share >= WHOLE ? WHOLE : (uint32_t)share};
    }
}

// a in share/256 and b in the rest, both 0x00RRGGBB.
static uint32_t blend(uint32_t a, uint32_t b, uint32_t share)
{
    if (share == WHOLE || a == b)
    {
        return a;
    }
    uint32_t rest = WHOLE - share;
    uint32_t rb = ((a & 0xFF00FF) * share + (b & 0xFF00FF) * rest) >> 8;
    uint32_t g = ((a & 0x00FF00) * share + (b & 0x00FF00) * rest) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// Frame row y in its colours, scaled across to w pixels.
static void scale_row(const uint8_t *frame, const uint32_t rgb[4], int y,
                      const SPAN *across, int w, uint32_t *out)
{
    const uint8_t *bytes = frame + plat_row_start(y);
    uint32_t row[FRAME_W + 1];
    for (int x = 0; x < FRAME_W; x++)
    {
        row[x] = rgb[(bytes[x >> 2] >> (6 - 2 * (x & 3))) & 3] & 0xFFFFFF;
    }
    row[FRAME_W] = row[FRAME_W - 1];
    for (int i = 0; i < w; i++)
    {
        const SPAN &s = across[i];
        out[i] = 0xFF000000 | blend(row[s.first], row[s.first + 1], s.share);
    }
}

void picture_draw(const uint8_t *frame, const uint32_t rgb[4], int w, int h,
                  uint32_t *pixels, int pitch)
{
    static SPAN across[16384];
    static SPAN down[16384];
    static uint32_t rows[2][16384];
    if (w > 16384 || h > 16384)
    {
        return;
    }
    spans(across, w, FRAME_W);
    spans(down, h, FRAME_H);
    // The two frame rows last scaled across, and which they are.
    int held[2] = {-1, -1};
    auto scaled = [&](int y) -> const uint32_t * {
        y = y < FRAME_H ? y : FRAME_H - 1;
        for (int k = 0; k < 2; k++)
        {
            if (held[k] == y)
            {
                return rows[k];
            }
        }
        // Rows come in order: the older of the two is no longer wanted.
        int k = held[0] < held[1] ? 0 : 1;
        scale_row(frame, rgb, y, across, w, rows[k]);
        held[k] = y;
        return rows[k];
    };
    for (int j = 0; j < h; j++)
    {
        uint32_t *out = (uint32_t *)((uint8_t *)pixels + (size_t)j * pitch);
        const SPAN &s = down[j];
        if (s.share == WHOLE)
        {
            memcpy(out, scaled(s.first), (size_t)w * 4);
            continue;
        }
        const uint32_t *a = scaled(s.first);
        const uint32_t *b = scaled(s.first + 1);
        for (int i = 0; i < w; i++)
        {
            out[i] =
                0xFF000000 | blend(a[i] & 0xFFFFFF, b[i] & 0xFFFFFF, s.share);
        }
    }
}
