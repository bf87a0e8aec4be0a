// speaker_edges.h -- where the speaker's writes took effect in its sound,
// found by making the sound again.
#pragma once

#include "backends/speaker_sound.h"

#include <cstdint>
#include <vector>

// For each write in turn (its divisor and gate; its time plays no part),
// the first sample of out (made at 48000 a second from a silent speaker)
// from which a speaker switched there makes out exactly; -1 for a write
// not found, and none after it.
std::vector<int64_t> heard_at(const std::vector<float> &out,
                              const std::vector<SPEAKER_EVENT> &writes);
