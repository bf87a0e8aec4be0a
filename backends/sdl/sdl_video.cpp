// sdl_video.cpp -- the window, its picture, its title and its own keys.

#include "backends/sdl/sdl_video.h"
#include "backends/frame_png.h"
#include "backends/frame_seen.h"
#include "backends/host_system.h"
#include "platform/platform.h"
#include "backends/sdl/sdl_picture.h"
#include "backends/sdl/sdl_backend.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

#ifdef DEPORTMENT_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

constexpr int FRAME_W = 320;
constexpr int FRAME_H = 200;

static SDL_Window *window;
static SDL_Renderer *renderer;
static PICTURE_VIEW view;
static int square_pixels;    // 0 the 4:3 shape, 1 square pixels
static int must_draw;        // the window wants its picture again
static uint64_t title_until; // ms at which a message in the title ends

// The copy last handed over by the program, under shown_lock; the main
// thread draws from its own copy, drawn, once anything was handed over.
static std::mutex shown_lock;
static FRAME_SEEN handed;
static FRAME_SEEN drawn;

// The main thread's event: a new picture was handed over.
static Uint32 event_draw;
static std::atomic<int> draw_told;

// The program's thread: what it last handed over.
static FRAME_SEEN posted;

// Hands the frame in its colours to the main thread when it has changed.
void video_hand_over()
{
    if (!frame_changed(posted))
    {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(shown_lock);
        handed = posted;
    }
    sdl_tell_main(event_draw, &draw_told);
}

static void draw()
{
    if (!drawn.any)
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
    host_local_time(now, local);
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
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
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

int video_window_key(const SDL_KeyboardEvent &k)
{
    SDL_Keycode key = k.keysym.sym;
    Uint16 mod = k.keysym.mod;
    if ((key == SDLK_RETURN && (mod & KMOD_ALT)) || key == SDLK_F11)
    {
        if (!k.repeat)
        {
            toggle_fullscreen();
        }
        return 1;
    }
    if (key == SDLK_F10)
    {
        if (!k.repeat)
        {
            square_pixels = !square_pixels;
            must_draw = 1;
        }
        return 1;
    }
    if (key == SDLK_F12 || key == SDLK_PRINTSCREEN)
    {
        if (!k.repeat)
        {
            screenshot();
        }
        return 1;
    }
    return 0;
}

int video_handle(const SDL_Event &e)
{
    if (e.type == event_draw)
    {
        draw_told = 0;
        std::lock_guard<std::mutex> hold(shown_lock);
        drawn = handed;
        must_draw = 1;
        return 1;
    }
    if (e.type == SDL_WINDOWEVENT)
    {
        // Only a window that lost its picture or changed size is drawn
        // again; being shown, moved or focused changes nothing in it.
        Uint8 w = e.window.event;
        if (w == SDL_WINDOWEVENT_EXPOSED || w == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            must_draw = 1;
        }
        return 1;
    }
    return 0;
}

int video_wait_ms()
{
    if (!title_until)
    {
        return -1;
    }
    uint64_t now = SDL_GetTicks64();
    return now >= title_until ? 0 : (int)(title_until - now);
}

void video_idle()
{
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

int video_start()
{
    event_draw = SDL_RegisterEvents(1);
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
        window = nullptr;
        return -1;
    }
    return 1;
}

SDL_Window *video_window()
{
    return window;
}

void video_stop()
{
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
}
