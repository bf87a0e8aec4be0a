// sdl_backend.cpp -- the desktop machine: its threads, its polls, its
// signals and its end.
//
// The program runs on a thread of its own. Every wait of the program is a
// poll of the keyboard or the clock, so the polls are where it sleeps and
// where it hands over what the window is to show: a copy of the frame in
// its colours, when that has changed. The main thread takes the window's
// events, draws what it was handed, and passes keys back; the sound card's
// thread makes the sound from the port writes, each with the time it was
// made. Drawing the window, however long it takes, holds up neither the
// clock the program reads nor the sound. The services are a file each:
// sdl_video (the window), sdl_input (the keys), sdl_timer (the clock),
// sdl_sound (the speaker), and sdl_posix or sdl_windows (what the
// operating system does: stop signals, the sleeps' wake-up, the
// session's end).

#include "backends/sdl/sdl_backend.h"
#include "platform/backend.h"
#include "backends/host_waits.h"
#include "backends/sdl/sdl_host.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_sound.h"
#include "backends/sdl/sdl_timer.h"
#include "backends/sdl/sdl_video.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

static void (*the_program)();
static SDL_threadID main_thread;

// The machine switched off: a stop signal, or the window closed.
static volatile sig_atomic_t told_to_stop;
static std::atomic<int> window_closed;
static std::atomic<int> exit_code{-1};

// The main thread's event: the program has ended.
static Uint32 event_end;

void sdl_tell_main(Uint32 type, std::atomic<int> *told)
{
    if (told && told->exchange(1))
    {
        return; // already on its way
    }
    SDL_Event e = {};
    e.type = type;
    SDL_PushEvent(&e);
}

static void on_stop()
{
    told_to_stop = 1;
    wake_post_from_signal();
}

// What has come since the last poll: keys into the BIOS buffer, and the
// machine switched off.
static void take_news()
{
    if (told_to_stop || window_closed)
    {
        keyboard_switch_off();
    }
    input_take_keys();
}

// At every poll: the news, and the frame handed over when it changed.
static void take_news_and_show()
{
    take_news();
    video_hand_over();
}

// A key, the close button or a stop signal ends a sleep early.
static void sleep_until(int64_t until, int)
{
    wake_sleep_until(until);
}

// A key wait watches nothing else, so it may sleep long.
static HOST_WAITS waits = {.take_news = take_news_and_show,
                           .sleep_until = sleep_until,
                           .now_ns = host_now_ns,
                           .clock = &timer_bios_clock,
                           .key_sleep_ns = 250000000};

void backend_keys_wanted()
{
    host_keys_wanted(waits);
}

uint32_t plat_ticks()
{
    return host_ticks(waits);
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
    sdl_tell_main(event_end, nullptr);
    host_park();
}

// The session ends with the window open: the program is told as by the
// close button, and the session waits while it saves and ends, at most
// ten seconds.
static void end_session()
{
    window_closed = 1;
    wake_post();
    for (int waited = 0; exit_code < 0 && waited < 10000; waited += 10)
    {
        SDL_Delay(10);
    }
    exit(exit_code < 0 ? 1 : exit_code.load());
}

static int run_program(void *)
{
    the_program();
    plat_exit(0);
}

static void handle(const SDL_Event &e)
{
    if (e.type == SDL_QUIT)
    {
        window_closed = 1;
        wake_post();
    }
    else if (!video_handle(e) && !sound_handle(e))
    {
        input_handle(e);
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
        int timeout = video_wait_ms();
        int got =
            timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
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
        video_idle();
    }
}

int sdl_start()
{
    if (!host_has_desktop())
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
    timer_start();
    host_catch_stops(on_stop);
    event_end = SDL_RegisterEvents(1);
    if (video_start() < 0)
    {
        SDL_Quit();
        return -1;
    }
    host_watch_window(video_window(), end_session);
    input_start();
    sound_start();
    return 1;
}

void sdl_stop()
{
    sound_stop();
    video_stop();
    SDL_Quit();
}
