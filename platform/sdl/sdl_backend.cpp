// sdl_backend.cpp -- the desktop machine: a window showing the CGA frame,
// the speaker through the sound card, the keyboard and the clock.
//
// The program runs on a thread of its own. Every wait of the program is a
// poll of the keyboard or the clock, so the polls are where it sleeps and
// where it hands over what the window is to show: a copy of the frame in
// its colours, when that has changed. The main thread takes the window's
// events, draws what it was handed, and passes keys back; the sound card's
// thread makes the sound from the port writes, each with the time it was
// made. Drawing the window, however long it takes, holds up neither the
// clock the program reads nor the sound.

#include "platform/backend.h"
#include "platform/cga.h"
#include "platform/frame_png.h"
#include "platform/keyboard.h"
#include "platform/pit.h"
#include "platform/platform.h"
#include "platform/sdl/picture.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/speaker.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <semaphore.h>
#include <unistd.h>

#ifdef DEPORTMENT_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

constexpr int FRAME_W = 320;
constexpr int FRAME_H = 200;
// Samples a buffer of sound: a change is heard about two buffers after it
// is written, so small buffers are quick; they cost the sound card's
// thread a wake-up each, which it has only while the speaker sounds.
constexpr int AUDIO_FRAMES = 256;
constexpr int AUDIO_RATE = 48000;

// --- The window, the main thread's ---------------------------------------

static SDL_Window *window;
static SDL_Renderer *renderer;
static PICTURE_VIEW view;
static int square_pixels; // 0 the 4:3 shape, 1 square pixels
static int must_draw;     // the window wants its picture again
static uint64_t title_until; // ms at which a message in the title ends

// What the window is to show: the frame and its four colours.
struct SHOWN
{
    uint8_t frame[PLAT_FRAME_SIZE];
    uint32_t rgb[4];
};

// The copy last handed over by the program, under shown_lock; the main
// thread draws from its own copy, drawn.
static std::mutex shown_lock;
static SHOWN handed;
static SHOWN drawn;
static int have_drawn; // 1 once anything was handed over to draw

// The main thread's own events, told by the other threads.
static Uint32 event_draw;  // a new picture was handed over
static Uint32 event_audio; // the sound card may be opened or closed
static Uint32 event_end;   // the program has ended
static std::atomic<int> draw_told;
static std::atomic<int> audio_told;

// --- The program's thread ------------------------------------------------

static void (*the_program)();
static SDL_threadID main_thread;
static SHOWN posted;     // what the program last handed over
static int posted_any;
static int empty_polls;

// Keys come from the main thread; the program's polls take them into the
// BIOS buffer, which drops what it has no room for.
static std::mutex key_lock;
static uint16_t keys_come[64];
static int keys_come_count;

// The program's sleeps end early for a key, the close button or a stop
// signal; posting a semaphore is allowed in a signal handler.
static sem_t wake;
static volatile sig_atomic_t told_to_stop;
static std::atomic<int> window_closed;
static std::atomic<int> exit_code{-1};

// The clock: the BIOS count at the start, and when that was.
static uint32_t start_ticks;
static int64_t start_ns;
static uint32_t last_read = 0xFFFFFFFF;

// --- The sound -----------------------------------------------------------

// The port writes on their way to the sound card's thread.
static SPEAKER_QUEUE speaker_queue;
static SPEAKER_PLAYER player;           // the sound card thread's
static std::atomic<int> audio_usable;   // the sound works, as far as known
static std::atomic<int> audio_running;  // a device is open
static std::atomic<int> audio_idle;     // it need not be
static SDL_AudioDeviceID audio;         // the main thread's

// The host's monotonic clock, in nanoseconds: the clock of the BIOS count,
// of the port writes and of the sound card's buffers alike.
static int64_t now_ns()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

static void tell_main(Uint32 type, std::atomic<int> *told)
{
    if (told && told->exchange(1))
    {
        return; // already on its way
    }
    SDL_Event e = {};
    e.type = type;
    SDL_PushEvent(&e);
}

static void wake_program()
{
    int value = 0;
    if (sem_getvalue(&wake, &value) == 0 && value > 0)
    {
        return;
    }
    sem_post(&wake);
}

static void on_signal(int)
{
    told_to_stop = 1;
    sem_post(&wake);
}

// --- The sound card ------------------------------------------------------

static void audio_callback(void *, Uint8 *stream, int len)
{
    int stoppable = speaker_fill(player, speaker_queue, (float *)stream,
                                 len / (int)sizeof(float), now_ns());
    if (stoppable)
    {
        if (!audio_idle.exchange(1))
        {
            tell_main(event_audio, &audio_told);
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
    e.time = now_ns();
    e.divisor = pit_speaker.divisor;
    e.on = (pit_speaker.port61 & 3) == 3 ? 1 : 0;
    speaker_queue_push(speaker_queue, e);
    if (!audio_running)
    {
        tell_main(event_audio, &audio_told);
    }
}

// --- The program's side of the polls ------------------------------------

static void switch_off()
{
    // The handler's own polls must not switch off again.
    static int switching;
    if (switching)
    {
        return;
    }
    switching = 1;
    if (keyboard_break_handler)
    {
        keyboard_break_handler();
    }
    plat_exit(0);
}

// What has come since the last poll: keys into the BIOS buffer, and the
// machine switched off.
static void take_news()
{
    if (told_to_stop || window_closed)
    {
        switch_off();
    }
    std::lock_guard<std::mutex> hold(key_lock);
    for (int i = 0; i < keys_come_count; i++)
    {
        keyboard_push(keys_come[i]);
    }
    keys_come_count = 0;
}

// Hands the frame in its colours to the main thread when it has changed.
static void hand_over()
{
    uint32_t rgb[4];
    cga_colours(rgb);
    const uint8_t *frame = plat_frame();
    if (posted_any && memcmp(rgb, posted.rgb, sizeof rgb) == 0 &&
        memcmp(frame, posted.frame, PLAT_FRAME_SIZE) == 0)
    {
        return;
    }
    posted_any = 1;
    memcpy(posted.frame, frame, PLAT_FRAME_SIZE);
    memcpy(posted.rgb, rgb, sizeof rgb);
    {
        std::lock_guard<std::mutex> hold(shown_lock);
        handed = posted;
    }
    tell_main(event_draw, &draw_told);
}

// Sleeps until the monotonic clock reads until (ns), or something comes.
static void sleep_until(int64_t until)
{
    struct timespec ts;
    ts.tv_sec = (time_t)(until / 1000000000);
    ts.tv_nsec = (long)(until % 1000000000);
    while (sem_clockwait(&wake, CLOCK_MONOTONIC, &ts) != 0 && errno == EINTR)
    {
    }
}

// The BIOS count at a moment: ticks since local midnight, PLAT_TIMER_HZ /
// 65536 a second, wrapping at midnight.
static uint64_t ticks_done(int64_t ns)
{
    uint64_t us = (uint64_t)(ns - start_ns) / 1000;
    return us * PLAT_TIMER_HZ / 65536000000ull;
}

static uint32_t ticks_now()
{
    return (uint32_t)((start_ticks + ticks_done(now_ns())) %
                      PLAT_TICKS_A_DAY);
}

// When the count next changes.
static int64_t next_tick_ns()
{
    uint64_t done = ticks_done(now_ns());
    uint64_t us =
        ((done + 1) * 65536000000ull + PLAT_TIMER_HZ - 1) / PLAT_TIMER_HZ;
    return start_ns + (int64_t)us * 1000;
}

void backend_keys_wanted()
{
    take_news();
    hand_over();
    // The first empty look takes what has come; the next ones sleep till a
    // key comes. A key wait watches nothing else, so they may sleep long.
    if (keyboard_count() == 0 && empty_polls++ > 0)
    {
        sleep_until(now_ns() + 250000000);
        take_news();
    }
    if (keyboard_count() > 0)
    {
        empty_polls = 0;
    }
}

uint32_t plat_ticks()
{
    take_news();
    hand_over();
    // A program that reads the clock is not waiting for keys alone.
    empty_polls = 0;
    uint32_t t = ticks_now();
    // Asked again within the same tick: the program is waiting, so sleep
    // until the count moves.
    while (t == last_read)
    {
        sleep_until(next_tick_ns());
        take_news();
        t = ticks_now();
    }
    last_read = t;
    return t;
}

void plat_exit(int code)
{
    if (SDL_ThreadID() == main_thread)
    {
        sdl_stop();
        exit(code);
    }
    // The main thread ends the process; this one waits for it.
    exit_code = code;
    tell_main(event_end, nullptr);
    for (;;)
    {
        pause();
    }
}

static int run_program(void *)
{
    the_program();
    plat_exit(0);
}

// --- The main thread: the window ----------------------------------------

static void draw()
{
    if (!have_drawn)
    {
        return; // nothing handed over yet: no picture to show
    }
    must_draw = 0;
    picture_show(view, renderer, drawn.frame, drawn.rgb, square_pixels);
}

static void set_title(const char *text)
{
    char title[160];
    snprintf(title, sizeof title, "deportment%s%s", text ? " - " : "",
             text ? text : "");
    SDL_SetWindowTitle(window, title);
}

static void say(const char *text)
{
    set_title(text);
    title_until = SDL_GetTicks64() + 2000;
}

// Writes the frame shown at its own size as a PNG named by the time.
static void screenshot()
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char name[64];
    strftime(name, sizeof name, "deportment-%Y%m%d-%H%M%S.png", &local);
    if (frame_png_write_of(name, drawn.frame, drawn.rgb) < 0)
    {
        say("could not write a screenshot");
        return;
    }
    char text[96];
    snprintf(text, sizeof text, "screenshot %s", name);
    say(text);
}

#ifdef DEPORTMENT_X11
static int x11_failed;

static int x11_note_error(Display *, XErrorEvent *)
{
    x11_failed = 1;
    return 0;
}

// The window a window property names, or 0.
static Window x11_window_of(Display *d, Window w, Atom property)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
    {
        found = (Window) * (unsigned long *)data;
    }
    if (data)
    {
        XFree(data);
    }
    return found;
}

// 1 when a window manager runs that makes windows fullscreen: one that
// names its own window on the root window and on that window, and lists
// the fullscreen state among what it supports. Without one, the X server
// leaves a window as it is while SDL would draw for the whole screen.
static int x11_can_fullscreen(Display *d)
{
    Window root = DefaultRootWindow(d);
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    XSync(d, False);
    x11_failed = 0;
    int (*before)(Display *, XErrorEvent *) = XSetErrorHandler(x11_note_error);
    Window wm = x11_window_of(d, root, check);
    int found = wm != 0 && x11_window_of(d, wm, check) == wm;
    XSync(d, False);
    found = found && !x11_failed;
    if (found)
    {
        found = 0;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, root, supported, 0, 4096, False, XA_ATOM,
                               &type, &format, &count, &after,
                               &data) == Success &&
            data && type == XA_ATOM && format == 32)
        {
            const unsigned long *atoms = (const unsigned long *)data;
            for (unsigned long i = 0; i < count; i++)
            {
                found |= atoms[i] == fullscreen;
            }
        }
        if (data)
        {
            XFree(data);
        }
    }
    XSetErrorHandler(before);
    return found;
}
#endif

// 1 when the window can be made fullscreen where it is shown.
static int can_fullscreen()
{
#ifdef DEPORTMENT_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_X11)
    {
        return x11_can_fullscreen(info.info.x11.display);
    }
#endif
    return 1;
}

static void toggle_fullscreen()
{
    int full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full && !can_fullscreen())
    {
        say("fullscreen needs a window manager");
        return;
    }
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    must_draw = 1;
}

static void give_key(uint16_t word)
{
    {
        std::lock_guard<std::mutex> hold(key_lock);
        if (keys_come_count < (int)(sizeof keys_come / sizeof keys_come[0]))
        {
            keys_come[keys_come_count++] = word;
        }
    }
    wake_program();
}

// What text input brings next: the scan code of the key pressed that
// types it (0 when not known), or NO_TEXT after a key whose text is not
// to be taken.
constexpr int NO_TEXT = -1;
static int text_scan;

static void handle_key(const SDL_KeyboardEvent &k)
{
    SDL_Keycode key = k.keysym.sym;
    Uint16 mod = k.keysym.mod;
    text_scan = NO_TEXT;
    // The window's own keys.
    if ((key == SDLK_RETURN && (mod & KMOD_ALT)) || key == SDLK_F11)
    {
        if (!k.repeat)
        {
            toggle_fullscreen();
        }
        return;
    }
    if (key == SDLK_F10)
    {
        if (!k.repeat)
        {
            square_pixels = !square_pixels;
            must_draw = 1;
        }
        return;
    }
    if (key == SDLK_F12 || key == SDLK_PRINTSCREEN)
    {
        if (!k.repeat)
        {
            screenshot();
        }
        return;
    }
    int word = sdl_key_word(k.keysym.scancode, key, mod);
    if (word >= 0)
    {
        give_key((uint16_t)word);
    }
    else if (word == KEY_TYPES)
    {
        text_scan = sdl_scan_code(k.keysym.scancode);
    }
}

static void handle(const SDL_Event &e)
{
    if (e.type == SDL_QUIT)
    {
        window_closed = 1;
        wake_program();
    }
    else if (e.type == event_draw)
    {
        draw_told = 0;
        std::lock_guard<std::mutex> hold(shown_lock);
        drawn = handed;
        have_drawn = 1;
        must_draw = 1;
    }
    else if (e.type == event_audio)
    {
        review_audio();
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
                give_key((uint16_t)w);
            }
            text_scan = 0;
        }
    }
    else if (e.type == SDL_KEYDOWN)
    {
        handle_key(e.key);
    }
}

void sdl_run(void (*program)())
{
    the_program = program;
    main_thread = SDL_ThreadID();
    SDL_Thread *t = SDL_CreateThread(run_program, "program", nullptr);
    if (!t)
    {
        fprintf(stderr, "deportment: %s\n", SDL_GetError());
        sdl_stop();
        exit(1);
    }
    SDL_DetachThread(t);
    for (;;)
    {
        SDL_Event e;
        int timeout = -1;
        if (title_until)
        {
            uint64_t now = SDL_GetTicks64();
            timeout = now >= title_until ? 0 : (int)(title_until - now);
        }
        int got = timeout < 0 ? SDL_WaitEvent(&e)
                              : SDL_WaitEventTimeout(&e, timeout);
        if (got)
        {
            handle(e);
            while (SDL_PollEvent(&e))
            {
                handle(e);
            }
        }
        if (exit_code >= 0)
        {
            sdl_stop();
            exit(exit_code);
        }
        if (title_until && SDL_GetTicks64() >= title_until)
        {
            title_until = 0;
            set_title(nullptr);
        }
        if (must_draw)
        {
            draw();
        }
    }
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
    sem_init(&wake, 0, 0);
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);
    event_draw = SDL_RegisterEvents(3);
    event_audio = event_draw + 1;
    event_end = event_draw + 2;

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

    // Without a sound card the game plays silently. The card is opened
    // when the speaker first sounds.
    audio_usable = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;

    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    uint64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    start_ticks = (uint32_t)(seconds * PLAT_TIMER_HZ / 65536 % PLAT_TICKS_A_DAY);
    start_ns = now_ns();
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
