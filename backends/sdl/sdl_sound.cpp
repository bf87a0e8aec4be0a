// sdl_sound.cpp -- the speaker's port writes to the sound card.

#include "backends/sdl/sdl_sound.h"
#include "platform/backend.h"
#include "platform/pit.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_host.h"
#include "backends/sdl/sdl_timer.h"
#include "backends/speaker_sound.h"

#include <atomic>
#include <cstdio>

// Samples a buffer of sound: a change is heard about two buffers after it
// is written, so small buffers are quick; they cost the sound card's
// thread a wake-up each, which it has only while the speaker sounds.
constexpr int AUDIO_FRAMES = 256;
constexpr int AUDIO_RATE = 48000;

// The port writes on their way to the sound card's thread.
static SPEAKER_QUEUE speaker_queue;
static SPEAKER_PLAYER player;          // the sound card thread's
static std::atomic<int> audio_usable;  // the sound works, as far as known
static std::atomic<int> audio_running; // a device is open
static std::atomic<int> audio_idle;    // it need not be
static SDL_AudioDeviceID audio;        // the main thread's

// The main thread's event: the sound card may be opened or closed.
static Uint32 event_audio;
static std::atomic<int> audio_told;

// A host without sound is told of once, when the game finds it has none.
static void say_no_sound()
{
    fprintf(stderr, "deportment: no sound device; playing without sound\n");
}

static void audio_callback(void *, Uint8 *stream, int len)
{
    int stoppable = speaker_fill(player, speaker_queue, (float *)stream,
                                 len / (int)sizeof(float), host_now_ns());
    if (stoppable)
    {
        if (!audio_idle.exchange(1))
        {
            sdl_tell_main(event_audio, &audio_told);
        }
    }
    else
    {
        audio_idle = 0;
    }
}

// The main thread: opens the sound card when writes wait and none is
// open, and closes it once the speaker has been settled a while: a card
// left open in silence wakes its thread every buffer.
static void review_audio()
{
    audio_told = 0;
    if (audio && audio_idle && speaker_queue_count(speaker_queue) == 0)
    {
        audio_running = 0;
        SDL_CloseAudioDevice(audio);
        audio = 0;
        audio_idle = 0;
    }
    if (!audio && audio_usable && speaker_queue_count(speaker_queue) > 0)
    {
        SDL_AudioSpec want = {}, have;
        want.freq = AUDIO_RATE;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = AUDIO_FRAMES;
        want.callback = audio_callback;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!audio)
        {
            // No sound card after all: the game plays silently.
            audio_usable = 0;
            say_no_sound();
        }
        else
        {
            // The device starts paused: its thread calls nothing yet.
            speaker_player_init(player, have.freq);
            audio_idle = 0;
            audio_running = 1;
            SDL_PauseAudioDevice(audio, 0);
        }
    }
    if (!audio)
    {
        // Nothing takes the writes: let them go.
        SPEAKER_EVENT e;
        while (speaker_queue_peek(speaker_queue, e))
        {
            speaker_queue_pop(speaker_queue);
        }
    }
}

void backend_speaker_changed(int)
{
    if (!audio_usable)
    {
        return;
    }
    SPEAKER_EVENT e;
    e.time = host_now_ns();
    e.divisor = pit_speaker.divisor;
    e.on = (pit_speaker.port61 & 3) == 3 ? 1 : 0;
    speaker_queue_push(speaker_queue, e);
    if (!audio_running)
    {
        sdl_tell_main(event_audio, &audio_told);
    }
}

void sound_start()
{
    event_audio = SDL_RegisterEvents(1);
    // Without a sound card the game plays silently. The card is opened
    // when the speaker first sounds.
    host_quiet_sound();
    audio_usable = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audio_usable)
    {
        say_no_sound();
    }
}

int sound_handle(const SDL_Event &e)
{
    if (e.type != event_audio)
    {
        return 0;
    }
    review_audio();
    return 1;
}

void sound_stop()
{
    if (audio)
    {
        SDL_CloseAudioDevice(audio);
        audio = 0;
    }
}
