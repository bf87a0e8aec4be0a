// speaker_sound.cpp -- band-limited square wave, a speaker cone's filter, and
// the player that places each port write on its own sample.

#include "backends/speaker_sound.h"

#include <climits>
#include <cmath>
#include <numbers>

// A pleasant fixed level, well below clipping after the filters.
constexpr double VOLUME = 0.22;
constexpr double FADE_SECONDS = 0.002;
constexpr double HIGH_PASS_HZ = 120.0;
constexpr double LOW_PASS_HZ = 4500.0;
// Below this the filters' tails are far under what a sample can hold.
constexpr double SETTLED = 1e-9;

void speaker_init(SPEAKER &s, double rate)
{
    s = SPEAKER{};
    s.rate = rate;
}

void speaker_set(SPEAKER &s, uint16_t divisor, int on)
{
    if (on && !s.on)
    {
        s.phase = 0.0;
    }
    s.divisor = divisor;
    s.on = on ? 1 : 0;
}

// The correction that smooths a step of the square at t = 0 (t in cycles
// from the step, dt the cycles of one sample).
static double blep(double t, double dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// 1 when the speaker as set makes a tone: a divisor too small for the rate
// would only alias, so it is silent.
static int sounding(const SPEAKER &s)
{
    return s.on && s.divisor >= 256 && SPEAKER_CLOCK / s.divisor < s.rate / 2;
}

int speaker_settled(const SPEAKER &s)
{
    return !sounding(s) && s.level == 0.0 && s.hp_in == 0.0 &&
           s.hp_out == 0.0 && s.lp1 == 0.0 && s.lp2 == 0.0;
}

void speaker_render(SPEAKER &s, float *out, int frames)
{
    int tone = sounding(s);
    double dt = s.divisor ? SPEAKER_CLOCK / s.divisor / s.rate : 0.0;
    double fade = 1.0 / (FADE_SECONDS * s.rate);
    double hp = 1.0 / (1.0 + 2.0 * std::numbers::pi * HIGH_PASS_HZ / s.rate);
    double lp = 1.0 - std::exp(-2.0 * std::numbers::pi * LOW_PASS_HZ / s.rate);
    for (int i = 0; i < frames; i++)
    {
        if (!tone && s.level == 0.0 && std::fabs(s.hp_out) < SETTLED &&
            std::fabs(s.lp1) < SETTLED && std::fabs(s.lp2) < SETTLED)
        {
            // Silent and settled: nothing to make, which is most of the
            // time.
            s.hp_in = s.hp_out = s.lp1 = s.lp2 = 0.0;
            for (; i < frames; i++)
            {
                out[i] = 0.0f;
            }
            return;
        }
        double target = tone ? 1.0 : 0.0;
        if (s.level < target)
        {
            s.level = std::fmin(target, s.level + fade);
        }
        else if (s.level > target)
        {
            s.level = std::fmax(target, s.level - fade);
        }
        double x = 0.0;
        if (s.level > 0.0 && dt > 0.0 && dt < 0.5)
        {
            double square = s.phase < 0.5 ? 1.0 : -1.0;
            square += blep(s.phase, dt);
            square -= blep(std::fmod(s.phase + 0.5, 1.0), dt);
            x = square * s.level;
            s.phase += dt;
            if (s.phase >= 1.0)
            {
                s.phase -= 1.0;
            }
        }
        // The cone: no low rumble, and its highs rolled off.
        double y = hp * (s.hp_out + x - s.hp_in);
        s.hp_in = x;
        s.hp_out = y;
        s.lp1 += lp * (y - s.lp1);
        s.lp2 += lp * (s.lp1 - s.lp2);
        out[i] = (float)(s.lp2 * VOLUME);
    }
}

int speaker_queue_push(SPEAKER_QUEUE &q, const SPEAKER_EVENT &e)
{
    uint32_t tail = q.tail.load(std::memory_order_relaxed);
    uint32_t head = q.head.load(std::memory_order_acquire);
    if (tail - head >= (uint32_t)SPEAKER_QUEUE_SIZE)
    {
        return 0;
    }
    q.events[tail % SPEAKER_QUEUE_SIZE] = e;
    q.tail.store(tail + 1, std::memory_order_release);
    return 1;
}

int speaker_queue_count(const SPEAKER_QUEUE &q)
{
    return (int)(q.tail.load(std::memory_order_acquire) -
                 q.head.load(std::memory_order_acquire));
}

int speaker_queue_peek(const SPEAKER_QUEUE &q, SPEAKER_EVENT &e)
{
    uint32_t head = q.head.load(std::memory_order_relaxed);
    if (q.tail.load(std::memory_order_acquire) == head)
    {
        return 0;
    }
    e = q.events[head % SPEAKER_QUEUE_SIZE];
    return 1;
}

void speaker_queue_pop(SPEAKER_QUEUE &q)
{
    q.head.store(q.head.load(std::memory_order_relaxed) + 1,
                 std::memory_order_release);
}

void speaker_player_init(SPEAKER_PLAYER &p, double rate)
{
    p = SPEAKER_PLAYER{};
    speaker_init(p.speaker, rate);
    p.margin = (int64_t)std::llround(SPEAKER_MARGIN_SECONDS * rate);
    p.last_call = INT64_MIN;
}

int64_t speaker_frame_at(const SPEAKER_PLAYER &p, int64_t t)
{
    double samples = (double)(t - p.anchor_time) * p.speaker.rate / 1e9;
    return p.anchor_frame + (int64_t)std::floor(samples);
}

int speaker_fill(SPEAKER_PLAYER &p, SPEAKER_QUEUE &q, float *out, int frames,
                 int64_t now)
{
    // A card starting up takes its first buffers at once; the line is
    // placed from the first buffer asked for after a wait, so that it
    // need not move while the first note sounds.
    int64_t period = (int64_t)(frames * 1e9 / p.speaker.rate);
    if (!p.primed && p.last_call != INT64_MIN &&
        now - p.last_call >= period / 2)
    {
        p.primed = 1;
    }
    p.last_call = now;

    SPEAKER_EVENT e;
    int placing = 0;
    if (p.primed && !p.anchored && speaker_queue_peek(q, e))
    {
        // A sound begins: its first write on this buffer's first sample.
        p.anchored = 1;
        p.anchor_time = e.time;
        p.anchor_frame = p.next;
        placing = 1;
    }
    if (p.anchored)
    {
        // A write made from now on is seen by the next buffer, so now must
        // fall at its start or later; the line is placed the margin later
        // still, so that a buffer asked for that much early finds it so.
        int64_t least = p.next + frames;
        if (speaker_frame_at(p, now) < least + (placing ? p.margin : 0))
        {
            p.anchor_time = now;
            p.anchor_frame = least + p.margin;
        }
    }

    int done = 0;
    while (p.anchored && speaker_queue_peek(q, e))
    {
        int64_t at = speaker_frame_at(p, e.time) - p.next;
        if (at >= frames)
        {
            break;
        }
        if (at > done)
        {
            speaker_render(p.speaker, out + done, (int)at - done);
            done = (int)at;
        }
        speaker_set(p.speaker, e.divisor, e.on);
        speaker_queue_pop(q);
    }
    speaker_render(p.speaker, out + done, frames - done);
    p.next += frames;

    if (speaker_settled(p.speaker) && speaker_queue_count(q) == 0)
    {
        p.quiet += frames;
    }
    else
    {
        p.quiet = 0;
    }
    if (p.quiet >= (int64_t)(SPEAKER_HOLD_SECONDS * p.speaker.rate))
    {
        // The next sound places the line afresh.
        p.anchored = 0;
        return 1;
    }
    return 0;
}
