// sound_timing.cpp -- how true the desktop game's notes come out of a
// sound card: a tune written as the game writes it, at turns of the BIOS
// count, played twice through the card SDL picks (SDL_AUDIODRIVER,
// PULSE_SERVER):
//   once a buffer   the speaker's state as the card's thread finds it at
//                   each buffer of 1024 samples, the card open throughout;
//   each write      each write on its own sample, in buffers of 256, the
//                   card opened at the first write, as the game does.
// For each: how far each note's length comes out from its writes' time
// apart, and how long after its write each change is heard: until the
// buffer holding it is handed to the card (and where in it), and that
// plus what the card holds ahead of it, as many buffers as it took at
// once when it started.
//
// SDL's dummy driver takes its buffers faster than it would play them, so
// there the notes come out long in samples: run it on a real server.
//
//   sound_timing
#include "common/speaker_edges.h"
#include "backends/speaker_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

constexpr int RATE = 48000;
constexpr double TICK_NS = 65536.0 / 1193180.0 * 1e9;

static int64_t now_ns()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

static void sleep_until(int64_t t)
{
    struct timespec ts = {(time_t)(t / 1000000000), (long)(t % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) ==
           EINTR)
    {
    }
}

// What the card's thread made, and when it was asked for each buffer.
struct CALL
{
    int64_t time;
    int64_t first; // its first sample
};

static SPEAKER_QUEUE queue;
static SPEAKER_PLAYER player;
static SPEAKER found_state; // for once a buffer
static int each_write;
static std::vector<float> made;
static std::vector<CALL> calls;

static void callback(void *, Uint8 *stream, int len)
{
    float *out = (float *)stream;
    int frames = len / (int)sizeof(float);
    int64_t now = now_ns();
    if (each_write)
    {
        speaker_fill(player, queue, out, frames, now);
    }
    else
    {
        SPEAKER_EVENT e, last;
        int any = 0;
        while (speaker_queue_peek(queue, e))
        {
            last = e;
            any = 1;
            speaker_queue_pop(queue);
        }
        if (any)
        {
            speaker_set(found_state, last.divisor, last.on);
        }
        speaker_render(found_state, out, frames);
    }
    if (made.size() + frames <= made.capacity() &&
        calls.size() < calls.capacity())
    {
        calls.push_back({now, (int64_t)made.size()});
        made.insert(made.end(), out, out + frames);
    }
}

static void silent(void *, Uint8 *stream, int len)
{
    memset(stream, 0, len);
}

static SDL_AudioDeviceID open_card(int frames, SDL_AudioCallback cb)
{
    SDL_AudioSpec want = {}, have;
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = (Uint16)frames;
    want.callback = cb;
    SDL_AudioDeviceID d = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d)
    {
        SDL_PauseAudioDevice(d, 0);
    }
    return d;
}

// The tune: notes of two ticks, as the answer tunes have, a rest now and
// then and at the end, each write the note's divisor and gate together.
static std::vector<SPEAKER_EVENT> tune()
{
    static const uint16_t NOTES[] = {2712, 3044, 2416, 3620, 2873, 5424};
    std::vector<SPEAKER_EVENT> t;
    for (int i = 0; i < 24; i++)
    {
        if (i % 6 == 5)
        {
            t.push_back({0, 0, 0});
        }
        else
        {
            t.push_back({0, NOTES[i % 6], 1});
        }
    }
    return t;
}

static double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(q * (double)v.size()))];
}

static int measure(const char *name, int frames, int timed)
{
    made.clear();
    calls.clear();
    queue.head = queue.tail = 0;
    each_write = timed;
    speaker_init(found_state, RATE);
    speaker_player_init(player, RATE);
    SDL_AudioDeviceID card = 0;
    if (!timed)
    {
        card = open_card(frames, callback);
        SDL_Delay(300);
    }
    std::vector<SPEAKER_EVENT> writes = tune();
    // Each write at a turn of the count, when the writer wakes to it.
    int64_t start = now_ns();
    for (size_t i = 0; i < writes.size(); i++)
    {
        sleep_until(start + (int64_t)((i * 2 + 1) * TICK_NS));
        writes[i].time = now_ns();
        speaker_queue_push(queue, writes[i]);
        if (!card)
        {
            card = open_card(frames, callback);
        }
    }
    if (!card)
    {
        printf("no sound card: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Delay(400);
    SDL_CloseAudioDevice(card);

    std::vector<int64_t> at = heard_at(made, writes);
    if (at.size() != writes.size() || at.back() < 0)
    {
        printf("%s: a write was not heard\n", name);
        return 1;
    }
    std::vector<double> errors, handed;
    for (size_t i = 0; i + 1 < writes.size(); i++)
    {
        double heard = (at[i + 1] - at[i]) * 1e3 / RATE;
        double written = (writes[i + 1].time - writes[i].time) / 1e6;
        errors.push_back(std::fabs(heard - written));
    }
    // The buffers the card took at once when it started lie ahead of
    // each one after.
    double period = frames * 1e3 / RATE;
    int ahead = 1;
    while (ahead < (int)calls.size() &&
           (calls[ahead].time - calls[ahead - 1].time) / 1e6 < period / 2)
    {
        ahead++;
    }
    for (size_t i = 0; i < writes.size(); i++)
    {
        size_t k = 0;
        while (k + 1 < calls.size() && calls[k + 1].first <= at[i])
        {
            k++;
        }
        handed.push_back((calls[k].time - writes[i].time) / 1e6 +
                         (at[i] - calls[k].first) * 1e3 / RATE);
    }
    double mean = 0;
    for (double e : errors)
    {
        mean += e / errors.size();
    }
    double held = (ahead - 1) * period;
    printf("%s, buffers of %d:\n"
           "  note length error: mean %.2f ms, worst %.2f ms\n"
           "  write to the card: %.1f-%.1f ms, median %.1f ms (the first "
           "note %.1f ms)\n"
           "  write to the sound, with the %d buffers the card holds "
           "ahead: %.1f-%.1f ms, median %.1f ms\n",
           name, frames, mean, percentile(errors, 1.0), percentile(handed, 0.0),
           percentile(handed, 1.0), percentile(handed, 0.5), handed[0],
           ahead - 1, percentile(handed, 0.0) + held,
           percentile(handed, 1.0) + held, percentile(handed, 0.5) + held);
    return 0;
}

int main()
{
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
    {
        printf("no sound: %s\n", SDL_GetError());
        return 1;
    }
    printf("sound card driver: %s\n", SDL_GetCurrentAudioDriver());
    // PulseAudio's null sink, idle, answers its first client a second or
    // two late; as on a desktop where something plays, it is kept running
    // by a silent stream.
    SDL_AudioDeviceID keep = 0;
    if (!strcmp(SDL_GetCurrentAudioDriver(), "pulseaudio"))
    {
        keep = open_card(1024, silent);
        SDL_Delay(2500);
    }
    made.reserve(RATE * 10);
    calls.reserve(10000);
    int failed = measure("once a buffer", 1024, 0);
    failed |= measure("each write", 256, 1);
    if (keep)
    {
        SDL_CloseAudioDevice(keep);
    }
    SDL_Quit();
    return failed;
}
