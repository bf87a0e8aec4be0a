// speaker_worklet.cpp -- the speaker's sound for the browser's audio
// thread: a module of its own, with no runtime, that the page's audio
// worklet runs. The program's port writes come to it with the time they
// were made, on the clock of the audio context; each block of samples is
// made as the desktop's sound card's buffers are.

#include "backends/speaker_sound.h"

#include <emscripten.h>

// The audio thread asks for blocks of 128 samples.
constexpr int BLOCK = 128;

static SPEAKER_PLAYER player;
static SPEAKER_QUEUE queue;
static float block[BLOCK];

extern "C" {

EMSCRIPTEN_KEEPALIVE void speaker_worklet_start(double rate)
{
    speaker_player_init(player, rate);
    queue.head = 0;
    queue.tail = 0;
}

// A port write made at time_ns; 0 when too many are waiting.
EMSCRIPTEN_KEEPALIVE int speaker_worklet_write(double time_ns, int divisor,
                                               int on)
{
    SPEAKER_EVENT e = {(int64_t)time_ns, (uint16_t)divisor, (uint8_t)on};
    return speaker_queue_push(queue, e);
}

// The next block of frames samples (at most BLOCK), asked for at now_ns.
EMSCRIPTEN_KEEPALIVE float *speaker_worklet_fill(int frames, double now_ns)
{
    frames = frames < BLOCK ? frames : BLOCK;
    speaker_fill(player, queue, block, frames, (int64_t)now_ns);
    return block;
}
}
