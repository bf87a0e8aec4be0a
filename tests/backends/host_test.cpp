// host_test.cpp -- the services every host may use, with no host's
// library: the speaker's sound and the frame scaled as a host shows it.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "backends/picture_scale.h"
#include "backends/speaker_sound.h"
#include "common/speaker_edges.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Upward zero crossings of a signal, after the first 4800 samples.
static int crossings(const std::vector<float> &s)
{
    int n = 0;
    for (size_t i = 4801; i < s.size(); i++)
    {
        n += s[i - 1] < 0 && s[i] >= 0;
    }
    return n;
}

TEST(Speaker, SoundsAtTheTimersFrequency)
{
    struct
    {
        uint16_t divisor;
        double hz;
    } notes[] = {{2712, 440.0}, {5424, 220.0}, {339, 3519.6}};
    for (const auto &n : notes)
    {
        SCOPED_TRACE(n.divisor);
        SPEAKER s;
        speaker_init(s, 48000);
        std::vector<float> out(48000 + 4800);
        speaker_set(s, n.divisor, 1);
        speaker_render(s, out.data(), (int)out.size());
        // One second after the first tenth: the note's cycles.
        EXPECT_NEAR(crossings(out), n.hz, 3.0);
        float peak = 0;
        for (float v : out)
        {
            peak = std::fmax(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.05f);
        EXPECT_LT(peak, 0.5f);
    }
}

TEST(Speaker, GateOffIsSilenceWithoutAClick)
{
    SPEAKER s;
    speaker_init(s, 48000);
    std::vector<float> out(4800);
    speaker_set(s, 2712, 1);
    speaker_render(s, out.data(), 4800);
    // Switching off fades: no step between two samples is large.
    std::vector<float> off(9600);
    speaker_set(s, 2712, 0);
    speaker_render(s, off.data(), 9600);
    float step = std::fabs(off[0] - out.back());
    for (size_t i = 1; i < off.size(); i++)
    {
        step = std::fmax(step, std::fabs(off[i] - off[i - 1]));
    }
    EXPECT_LT(step, 0.1f);
    EXPECT_LT(std::fabs(off.back()), 1e-4f);
    // A divisor below 256 is a rest.
    SPEAKER r;
    speaker_init(r, 48000);
    std::vector<float> rest(4800);
    speaker_set(r, 151, 1);
    speaker_render(r, rest.data(), 4800);
    for (float v : rest)
    {
        ASSERT_EQ(v, 0.0f);
    }
}

// A tune as the program writes it: each write at a turn of the BIOS
// count, a little after it as a busy program would see it.
struct TUNE_NOTE
{
    uint16_t divisor;
    int on;
    int ticks;
};

static const TUNE_NOTE TUNE[] = {
    {2712, 1, 2}, {3044, 1, 2}, {2416, 1, 1}, {0, 0, 1},    {2712, 1, 4},
    {5424, 1, 2}, {0, 0, 2},    {3620, 1, 1}, {2873, 1, 3}, {0, 0, 10},
};

constexpr double TICK_NS = 65536.0 / 1193180.0 * 1e9;
constexpr int64_t START_NS = 1000000000;

// Small pseudo-random lateness, the same every run.
static int64_t jitter(uint32_t &seed, int64_t most)
{
    seed = seed * 1664525u + 1013904223u;
    return (int64_t)((seed >> 8) % (uint32_t)(2 * most + 1)) - most;
}

static std::vector<SPEAKER_EVENT> tune_writes()
{
    std::vector<SPEAKER_EVENT> writes;
    uint32_t seed = 7;
    int ticks = 0;
    for (const TUNE_NOTE &n : TUNE)
    {
        int64_t late = 250000 + jitter(seed, 250000);
        writes.push_back({START_NS + (int64_t)(ticks * TICK_NS) + late,
                          n.divisor, (uint8_t)n.on});
        ticks += n.ticks;
    }
    return writes;
}

// Plays the writes through a player as a sound card asks: opened just
// after the first write, two buffers at once, then one a period with up
// to 1.5 ms of lateness either way.
static std::vector<float> play(const std::vector<SPEAKER_EVENT> &writes,
                               int frames)
{
    static SPEAKER_QUEUE q;
    q.head = q.tail = 0;
    SPEAKER_PLAYER p;
    speaker_player_init(p, 48000);
    std::vector<float> out;
    std::vector<float> buffer(frames);
    double period = frames * 1e9 / 48000;
    int64_t opened = writes[0].time + 3000000;
    int64_t end = writes.back().time + 200000000;
    uint32_t seed = 11;
    size_t pushed = 0;
    for (int k = 0;; k++)
    {
        int64_t now = k == 0   ? opened
                      : k == 1 ? opened + 300000
                               : opened + (int64_t)((k - 1) * period) +
                                     jitter(seed, 1500000);
        if (now > end)
        {
            break;
        }
        while (pushed < writes.size() && writes[pushed].time <= now)
        {
            speaker_queue_push(q, writes[pushed++]);
        }
        speaker_fill(p, q, buffer.data(), frames, now);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

TEST(Speaker, NotesLastAsLongAsTheirWritesApartInAnyBuffer)
{
    std::vector<SPEAKER_EVENT> writes = tune_writes();
    for (int frames : {1024, 512, 256})
    {
        SCOPED_TRACE(frames);
        std::vector<float> out = play(writes, frames);
        std::vector<int64_t> at = heard_at(out, writes);
        ASSERT_EQ(at.size(), writes.size());
        for (size_t i = 0; i + 1 < writes.size(); i++)
        {
            SCOPED_TRACE(i);
            ASSERT_GE(at[i + 1], 0);
            double heard = (at[i + 1] - at[i]) / 48000.0;
            double written = (writes[i + 1].time - writes[i].time) / 1e9;
            EXPECT_NEAR(heard, written, 0.001);
        }
    }
}

TEST(Speaker, PlayerStopsOnlyOnceSettledAndStartsAgainWithoutAClick)
{
    static SPEAKER_QUEUE q;
    SPEAKER_PLAYER p;
    speaker_player_init(p, 48000);
    const int frames = 256;
    const int64_t period = frames * 1000000000ll / 48000;
    std::vector<float> buffer(frames);
    int64_t now = START_NS;
    // Nothing written: silent from the start, and it may stop after the
    // hold of settled silence.
    int calls = 0;
    while (!speaker_fill(p, q, buffer.data(), frames, now += period))
    {
        calls++;
    }
    EXPECT_NEAR(calls * period / 1e9, SPEAKER_HOLD_SECONDS, 0.01);

    // A note, then the gate shut: never stoppable while it sounds or its
    // tail rings; then it is, and its last buffers are exact silence.
    speaker_queue_push(q, {now, 2712, 1});
    speaker_queue_push(q, {now + 100000000, 2712, 0});
    float last = 0, step = 0;
    int sounding = 0, stoppable_at = -1;
    for (int k = 0; k < 600 && stoppable_at < 0; k++)
    {
        int stop = speaker_fill(p, q, buffer.data(), frames, now += period);
        for (float v : buffer)
        {
            step = std::fmax(step, std::fabs(v - last));
            last = v;
            sounding += v != 0.0f;
        }
        if (stop)
        {
            stoppable_at = k;
            for (float v : buffer)
            {
                ASSERT_EQ(v, 0.0f);
            }
        }
    }
    EXPECT_GT(sounding, 4000);
    ASSERT_GE(stoppable_at, 0);
    EXPECT_GT(stoppable_at * period / 1e9, 0.1 + SPEAKER_HOLD_SECONDS);
    EXPECT_LT(step, 0.1f);

    // Opened again for the next note: it fades in from exact silence.
    speaker_player_init(p, 48000);
    speaker_queue_push(q, {now, 2712, 1});
    last = 0;
    step = 0;
    for (int k = 0; k < 20; k++)
    {
        speaker_fill(p, q, buffer.data(), frames, now += period);
        for (float v : buffer)
        {
            step = std::fmax(step, std::fabs(v - last));
            last = v;
        }
    }
    EXPECT_NE(last, 0.0f);
    EXPECT_LT(step, 0.1f);
}

TEST(Picture, PlacesTheLargestPictureThatFits)
{
    struct
    {
        int out_w, out_h, square;
        PICTURE_PLACE place;
    } cases[] = {
        {1280, 960, 0, {0, 0, 1280, 960}},
        {1920, 1080, 0, {240, 0, 1440, 1080}},
        {3840, 2160, 0, {480, 0, 2880, 2160}},
        {1000, 1000, 0, {0, 125, 1000, 750}},
        {1920, 1080, 1, {160, 40, 1600, 1000}},
        {1279, 959, 1, {159, 179, 960, 600}},
        {100, 100, 1, {-110, -50, 320, 200}},
        {100, 100, 0, {-110, -50, 320, 200}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.out_w << "x" << c.out_h << " " << c.square);
        PICTURE_PLACE p = picture_place(c.out_w, c.out_h, c.square);
        EXPECT_EQ(p.x, c.place.x);
        EXPECT_EQ(p.y, c.place.y);
        EXPECT_EQ(p.w, c.place.w);
        EXPECT_EQ(p.h, c.place.h);
    }
}

static const uint32_t COLOURS[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

static void put_pixel(uint8_t *frame, int x, int y, int v)
{
    uint8_t &b = frame[plat_row_start(y) + x / 4];
    int shift = 6 - 2 * (x & 3);
    b = (uint8_t)((b & ~(3 << shift)) | v << shift);
}

// Each picture pixel as the frame pixels under it make it, each in the
// share of the picture pixel it covers.
static uint32_t covered(const uint8_t *frame, int i, int j, int w, int h)
{
    double sum[3] = {0, 0, 0};
    for (int y = j * 200 / h; y <= (j + 1) * 200 / h && y < 200; y++)
    {
        double dy = std::min((y + 1) * (double)h / 200, j + 1.0) -
                    std::max(y * (double)h / 200, (double)j);
        for (int x = i * 320 / w; x <= (i + 1) * 320 / w && x < 320; x++)
        {
            double dx = std::min((x + 1) * (double)w / 320, i + 1.0) -
                        std::max(x * (double)w / 320, (double)i);
            if (dx <= 0 || dy <= 0)
            {
                continue;
            }
            int b = frame[plat_row_start(y) + x / 4];
            uint32_t c = COLOURS[(b >> (6 - 2 * (x & 3))) & 3];
            for (int k = 0; k < 3; k++)
            {
                sum[k] += dx * dy * ((c >> (16 - 8 * k)) & 0xFF);
            }
        }
    }
    return (uint32_t)std::lround(sum[0]) << 16 |
           (uint32_t)std::lround(sum[1]) << 8 | (uint32_t)std::lround(sum[2]);
}

TEST(Picture, EachPixelTakesTheFramePixelsItCovers)
{
    static uint8_t frame[16384];
    uint32_t seed = 5;
    for (uint8_t &b : frame)
    {
        seed = seed * 1664525u + 1013904223u;
        b = (uint8_t)(seed >> 24);
    }
    struct
    {
        int w, h;
    } sizes[] = {{320, 200}, {640, 400}, {1280, 960}, {1440, 1080}, {333, 250}};
    for (const auto &size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        std::vector<uint32_t> out((size_t)size.w * size.h);
        picture_draw(frame, COLOURS, size.w, size.h, out.data(), size.w * 4);
        int worst = 0;
        for (int j = 0; j < size.h; j++)
        {
            for (int i = 0; i < size.w; i++)
            {
                uint32_t got = out[(size_t)j * size.w + i];
                ASSERT_EQ(got >> 24, 0xFFu);
                uint32_t want = covered(frame, i, j, size.w, size.h);
                for (int k = 0; k < 3; k++)
                {
                    int d = (int)((got >> (8 * k)) & 0xFF) -
                            (int)((want >> (8 * k)) & 0xFF);
                    worst = std::max(worst, std::abs(d));
                }
            }
        }
        EXPECT_LE(worst, 2);
    }
}

TEST(Picture, PixelsStaySharpInTheShapeOfTheMonitor)
{
    // One white frame pixel: at 1280x960 it covers columns 400-403 whole
    // and rows 240-244.8, so only row 244 is a blend.
    static uint8_t frame[16384];
    memset(frame, 0, sizeof frame);
    put_pixel(frame, 100, 50, 3);
    std::vector<uint32_t> out(1280 * 960);
    picture_draw(frame, COLOURS, 1280, 960, out.data(), 1280 * 4);
    for (int j = 236; j < 250; j++)
    {
        for (int i = 396; i < 408; i++)
        {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            uint32_t c = out[(size_t)j * 1280 + i] & 0xFFFFFF;
            int inside = i >= 400 && i < 404;
            if (inside && j >= 240 && j < 244)
            {
                EXPECT_EQ(c, 0xFFFFFFu);
            }
            else if (inside && j == 244)
            {
                EXPECT_NEAR((int)(c & 0xFF), 204, 1);
            }
            else
            {
                EXPECT_EQ(c, 0u);
            }
        }
    }
}
