// speaker.cpp -- band-limited square wave and a speaker cone's filter.

#include "platform/sdl/speaker.h"

#include <cmath>

// A pleasant fixed level, well below clipping after the filters.
constexpr double VOLUME = 0.22;
constexpr double FADE_SECONDS = 0.002;
constexpr double HIGH_PASS_HZ = 120.0;
constexpr double LOW_PASS_HZ = 4500.0;

void speaker_init(SPEAKER &s, double rate)
{
    s = SPEAKER{};
    s.rate = rate;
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

void speaker_render(SPEAKER &s, float *out, int frames, uint16_t divisor,
                    int on)
{
    double frequency = divisor ? SPEAKER_CLOCK / divisor : 0.0;
    double dt = frequency / s.rate;
    // A divisor too small for the rate would only alias: it is silent.
    int sounding = on && divisor >= 256 && dt < 0.5;
    // Silent and settled: nothing to make, which is most of the time.
    if (!sounding && s.level == 0.0 && std::fabs(s.lp2) < 1e-9 &&
        std::fabs(s.hp_out) < 1e-9)
    {
        for (int i = 0; i < frames; i++)
        {
            out[i] = 0.0f;
        }
        s.lp1 = s.lp2 = s.hp_out = s.hp_in = 0.0;
        return;
    }
    double fade = 1.0 / (FADE_SECONDS * s.rate);
    double hp = 1.0 / (1.0 + 2.0 * M_PI * HIGH_PASS_HZ / s.rate);
    double lp = 1.0 - std::exp(-2.0 * M_PI * LOW_PASS_HZ / s.rate);
    for (int i = 0; i < frames; i++)
    {
        double target = sounding ? 1.0 : 0.0;
        if (s.level < target)
        {
            s.level = std::fmin(target, s.level + fade);
        }
        else if (s.level > target)
        {
            s.level = std::fmax(target, s.level - fade);
        }
        double x = 0.0;
        if (s.level > 0.0 && dt > 0.0)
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
