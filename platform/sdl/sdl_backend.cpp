// sdl_backend.cpp -- the desktop machine: a window showing the CGA frame,
// the speaker through the sound card, the keyboard and the clock.
//
// Every wait of the program is a poll of the keyboard or the clock, so
// the polls are where this backend sleeps: a poll that finds nothing new
// waits for the next event or the next tick before it returns, and the
// window is drawn only when the frame or the registers have changed.

#include "platform/bios.h"
#include "platform/platform.h"
#include "platform/sdl/picture.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/speaker.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

constexpr int FRAME_W = 320;
constexpr int FRAME_H = 200;
constexpr uint32_t TICKS_A_DAY = 0x1800B0;

static SDL_Window *window;
static SDL_Renderer *renderer;
static PICTURE_VIEW view;
static int square_pixels;          // 0 the 4:3 shape, 1 square pixels
static int must_draw = 1;

// What was drawn last, to tell when to draw again.
static uint8_t drawn_frame[PLAT_FRAME_SIZE];
static uint32_t drawn_colours[4];

static uint64_t title_until; // ms at which a message in the title ends

// The speaker, shared with the audio thread: divisor, and the gate.
static std::atomic<uint32_t> speaker_state;
static SDL_AudioDeviceID audio;
static SPEAKER speaker;

// The clock: the BIOS count at the start, and when that was.
static uint32_t start_ticks;
static uint64_t start_ms;
static uint32_t last_read = 0xFFFFFFFF;
static int empty_polls;

static volatile sig_atomic_t told_to_stop;

static void on_signal(int)
{
    told_to_stop = 1;
}

static void audio_callback(void *, Uint8 *stream, int len)
{
    uint32_t state = speaker_state.load(std::memory_order_relaxed);
    speaker_render(speaker, (float *)stream, len / (int)sizeof(float),
                   (uint16_t)(state & 0xFFFF), (int)(state >> 16));
}

void backend_speaker_changed(int)
{
    uint32_t on = (bios_speaker.port61 & 3) == 3 ? 1 : 0;
    speaker_state.store(bios_speaker.divisor | on << 16,
                        std::memory_order_relaxed);
}

// The BIOS count now: ticks since local midnight, 1193180 / 65536 a
// second, wrapping at midnight.
static uint32_t ticks_now()
{
    uint64_t ms = SDL_GetTicks64() - start_ms;
    uint64_t ticks = start_ticks + ms * 1193180 / (65536ull * 1000);
    return (uint32_t)(ticks % TICKS_A_DAY);
}

// Milliseconds until the count next changes.
static int ms_to_next_tick()
{
    uint64_t ms = SDL_GetTicks64() - start_ms;
    uint64_t done = ms * 1193180 / (65536ull * 1000);
    uint64_t next_ms = ((done + 1) * 65536ull * 1000 + 1193179) / 1193180;
    int wait = (int)(next_ms - ms);
    return wait < 1 ? 1 : wait;
}

// The window's picture, drawn again when the frame or its colours have
// changed, or the window wants it.
static void draw()
{
    uint32_t rgb[4];
    bios_colours(rgb);
    const uint8_t *frame = plat_frame();
    if (!must_draw && memcmp(rgb, drawn_colours, sizeof rgb) == 0 &&
        memcmp(frame, drawn_frame, PLAT_FRAME_SIZE) == 0)
    {
        return;
    }
    must_draw = 0;
    memcpy(drawn_frame, frame, PLAT_FRAME_SIZE);
    memcpy(drawn_colours, rgb, sizeof rgb);
    picture_show(view, renderer, frame, rgb, square_pixels);
}

static void set_title(const char *text)
{
    char title[160];
    snprintf(title, sizeof title, "deportment%s%s", text ? " - " : "",
             text ? text : "");
    SDL_SetWindowTitle(window, title);
}

// Writes the frame at its own size as a PNG named by the time.
static void screenshot()
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char name[64];
    strftime(name, sizeof name, "deportment-%Y%m%d-%H%M%S.png", &local);
    if (bios_write_png(name) < 0)
    {
        set_title("could not write a screenshot");
        title_until = SDL_GetTicks64() + 2000;
        return;
    }
    char text[96];
    snprintf(text, sizeof text, "screenshot %s", name);
    set_title(text);
    title_until = SDL_GetTicks64() + 2000;
}

static void switch_off()
{
    if (bios_break_handler)
    {
        bios_break_handler();
    }
    plat_exit(0);
}

// What text input brings next: the scan code of the key pressed that
// types it (0 when not known), or NO_TEXT after a key whose text is not
// to be taken.
constexpr int NO_TEXT = -1;
static int text_scan;

static void handle(const SDL_Event &e)
{
    if (e.type == SDL_QUIT)
    {
        switch_off();
    }
    else if (e.type == SDL_WINDOWEVENT)
    {
        // Only a window that lost its picture or changed size is drawn
        // again; being shown, moved or focused changes nothing in it.
        Uint8 w = e.window.event;
        if (w == SDL_WINDOWEVENT_EXPOSED || w == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            must_draw = 1;
        }
    }
    else if (e.type == SDL_TEXTINPUT)
    {
        if (text_scan == NO_TEXT)
        {
            return;
        }
        for (const char *p = e.text.text; *p; p++)
        {
            int w = sdl_char_word((unsigned char)*p, text_scan);
            if (w >= 0)
            {
                bios_key_push((uint16_t)w);
            }
            text_scan = 0;
        }
    }
    else if (e.type == SDL_KEYDOWN)
    {
        SDL_Keycode k = e.key.keysym.sym;
        Uint16 mod = e.key.keysym.mod;
        text_scan = NO_TEXT;
        if ((k == SDLK_RETURN && (mod & KMOD_ALT)) || k == SDLK_F11)
        {
            if (!e.key.repeat)
            {
                int full = SDL_GetWindowFlags(window) &
                           SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(
                    window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                must_draw = 1;
            }
            return;
        }
        if (k == SDLK_F10)
        {
            if (!e.key.repeat)
            {
                square_pixels = !square_pixels;
                must_draw = 1;
            }
            return;
        }
        if (k == SDLK_F12 || k == SDLK_PRINTSCREEN)
        {
            if (!e.key.repeat)
            {
                screenshot();
            }
            return;
        }
        int w = sdl_key_word(e.key.keysym.scancode, k, mod);
        if (w >= 0)
        {
            bios_key_push((uint16_t)w);
        }
        else if (w == KEY_TYPES)
        {
            text_scan = sdl_scan_code(e.key.keysym.scancode);
        }
    }
}

// Takes the events that have come, draws what changed; waits up to
// timeout ms for one when none has. What has come is taken before the
// drawing, so that a window's first exposure and the first picture make
// one drawing, not two alike.
static void pump(int timeout)
{
    if (told_to_stop)
    {
        switch_off();
    }
    SDL_Event e;
    int any = 0;
    while (SDL_PollEvent(&e))
    {
        handle(e);
        any = 1;
    }
    draw();
    if (title_until && SDL_GetTicks64() >= title_until)
    {
        title_until = 0;
        set_title(nullptr);
    }
    if (!any && timeout > 0 && SDL_WaitEventTimeout(&e, timeout))
    {
        handle(e);
        while (SDL_PollEvent(&e))
        {
            handle(e);
        }
    }
    if (told_to_stop)
    {
        switch_off();
    }
}

void backend_keys_wanted()
{
    // The first empty look takes what has come; the next ones wait for
    // an event. A key wait watches nothing else, so they may sleep long.
    pump(empty_polls++ ? 250 : 0);
    if (bios_key_count() > 0)
    {
        empty_polls = 0;
    }
}

uint32_t plat_ticks()
{
    uint32_t t = ticks_now();
    if (t == last_read)
    {
        // Asked again within the same tick: the program is waiting, so
        // sleep until the count moves, taking events meanwhile.
        while ((t = ticks_now()) == last_read)
        {
            pump(ms_to_next_tick());
        }
    }
    else
    {
        pump(0);
    }
    last_read = t;
    return t;
}

void plat_exit(int code)
{
    sdl_stop();
    exit(code);
}

int sdl_start()
{
    // A window needs an X11 or Wayland session; SDL would otherwise take
    // the console or an invisible screen.
    const char *x11 = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland))
    {
        return -1;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's own surface, not a GL texture behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    {
        return -1;
    }
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);

    // The largest whole scale of the 4:3 picture that fits the desktop.
    SDL_Rect usable = {0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    int k = 1;
    while (FRAME_W * (k + 1) <= usable.w - 32 &&
           FRAME_H * 6 / 5 * (k + 1) <= usable.h - 64)
    {
        k++;
    }
    window = SDL_CreateWindow("deportment", SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, FRAME_W * k,
                              FRAME_H * 6 / 5 * k,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
    {
        SDL_Quit();
        return -1;
    }
    // The picture is scaled by the program and only copied by the
    // renderer, when the frame changes, so the software renderer serves,
    // and it spares the memory of a GL driver.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!renderer)
    {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return -1;
    }
    SDL_StartTextInput();

    // Without a sound card the game plays silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    {
        SDL_AudioSpec want = {}, have;
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = audio_callback;
        speaker_init(speaker, 48000);
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio)
        {
            speaker_init(speaker, have.freq);
            SDL_PauseAudioDevice(audio, 0);
        }
    }

    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    uint64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    start_ticks = (uint32_t)(seconds * 1193180 / 65536 % TICKS_A_DAY);
    start_ms = SDL_GetTicks64();
    return 1;
}

void sdl_stop()
{
    if (audio)
    {
        SDL_CloseAudioDevice(audio);
        audio = 0;
    }
    picture_free(view);
    if (renderer)
    {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window)
    {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}
