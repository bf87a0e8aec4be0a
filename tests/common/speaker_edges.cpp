// speaker_edges.cpp -- where the speaker's writes took effect in its sound.

#include "common/speaker_edges.h"

#include <algorithm>

// Each write is looked for where out first leaves the sound held as it
// was, and a little before: a new divisor shows only at the next step of
// the square.
std::vector<int64_t> heard_at(const std::vector<float> &out,
                              const std::vector<SPEAKER_EVENT> &writes)
{
    std::vector<int64_t> found;
    SPEAKER s; // has made out[0, pos)
    speaker_init(s, 48000);
    int64_t pos = 0;
    const int64_t window = 480;
    const int64_t size = (int64_t)out.size();
    for (const SPEAKER_EVENT &e : writes)
    {
        // Where out first leaves the sound held as it was: the switch is
        // there or, for a new divisor, up to a period before.
        SPEAKER held = s;
        int64_t left = pos;
        float v;
        for (; left < size; left++)
        {
            speaker_render(held, &v, 1);
            if (v != out[left])
            {
                break;
            }
        }
        SPEAKER base = s;
        int64_t from = std::max(pos, left - 1000);
        for (int64_t i = pos; i < from; i++)
        {
            speaker_render(base, &v, 1);
        }
        int64_t at = -1;
        for (int64_t f = from; f <= left && f < size && at < 0; f++)
        {
            SPEAKER t = base;
            speaker_set(t, e.divisor, e.on);
            int64_t i = f;
            for (; i < std::min(size, f + window); i++)
            {
                speaker_render(t, &v, 1);
                if (v != out[i])
                {
                    break;
                }
            }
            if (i == std::min(size, f + window))
            {
                at = f;
            }
            speaker_render(base, &v, 1);
        }
        found.push_back(at);
        if (at < 0)
        {
            break;
        }
        for (; pos < at; pos++)
        {
            speaker_render(s, &v, 1);
        }
        speaker_set(s, e.divisor, e.on);
    }
    return found;
}
