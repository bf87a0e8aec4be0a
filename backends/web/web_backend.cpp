// web_backend.cpp -- the browser machine: its polls, its clock, its
// screen, its speaker, its storage and its end.
//
// The program runs on the page's own thread, built so that a call into
// the page may suspend it until a promise settles. Every wait of the
// program is a poll of the keyboard or the clock, so the polls are where
// it gives the page its turn: they wait as every host's do (host_waits),
// suspending until a key comes or the count next moves (a wait for keys
// alone, until a key comes), and while it is suspended the page takes
// events and paints. Each poll first takes the keys that have come,
// copies the player files to the browser's storage when a save has
// changed them, and draws the frame on the canvas when it has changed.
// The page's side of each call is in web_page.js.
//
// The page is also told when the program reads a typed line, so that a
// touch device can bring up its own keyboard for it: the link puts a
// stand-in in the place of the line editor (wnd_getline), which tells
// the page before and after it runs the editor itself.

#include "backends/web/web_backend.h"
#include "backends/web/web_aloud.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "backends/frame_seen.h"
#include "backends/host_clock.h"
#include "backends/host_waits.h"
#include "platform/keyboard.h"
#include "backends/picture_scale.h"
#include "platform/pit.h"
#include "platform/platform.h"
#include "backends/web/web_keys.h"
#include "screen/wnd.h"

#include <emscripten.h>

#include <type_traits>
#include <vector>

// The page's side.
// The JavaScript in these is not C++: clang-format leaves it as written.
// clang-format off
EM_ASYNC_JS(void, page_start, (const char *players), {
    await webPage.start(UTF8ToString(players));
});
EM_ASYNC_JS(void, page_sleep, (double ms, int key_wait), {
    await webPage.sleep(ms, key_wait);
});
EM_JS(int, page_take_key, (char *code, int code_size, char *key,
                           int key_size), {
    const k = webPage.takeKey();
    if (!k)
        return -1;
    stringToUTF8(k.code, code, code_size);
    stringToUTF8(k.key, key, key_size);
    return k.modifiers;
});
EM_JS(int, page_stopping, (), { return webPage.stopping ? 1 : 0; });
EM_JS(int, page_view, (int *size), {
    const v = webPage.view();
    HEAP32[size >> 2] = v.width;
    HEAP32[(size >> 2) + 1] = v.height;
    return v.square;
});
EM_JS(void, page_show, (const uint8_t *pixels, int x, int y, int w, int h,
                        int view_w, int view_h), {
    webPage.show(HEAPU8, pixels, x, y, w, h, view_w, view_h);
});
EM_JS(void, page_speaker, (int divisor, int on), {
    webPage.speaker(divisor, on);
});
EM_ASYNC_JS(void, page_save, (const char *players), {
    await webPage.save(UTF8ToString(players));
});
EM_JS(void, page_save_now, (const char *players), {
    webPage.save(UTF8ToString(players));
});
EM_JS(void, page_ended, (), { webPage.ended(); });
EM_JS(void, page_typing, (int max, int mode), {
    webPage.typing = max ? {max: max, mode: mode, line: ++webPage.lines}
                         : null;
});
// The machine at rest once the program has ended: the page stays.
EM_ASYNC_JS(void, page_halt, (), { await new Promise(() => {}); });
EM_JS(int, page_seconds_of_day, (), {
    const d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds();
});
// clang-format on

// The line editor's own name in the link, and its stand-in there: the
// link names them by the editor's linkage name (see CMakeLists.txt).
extern "C" int __real__Z11wnd_getlineR3WNDPcii(WND &w, char *buffer, int max,
                                               int mode);

extern "C" int __wrap__Z11wnd_getlineR3WNDPcii(WND &w, char *buffer, int max,
                                               int mode)
{
    page_typing(max, mode);
    int count = __real__Z11wnd_getlineR3WNDPcii(w, buffer, max, mode);
    page_typing(0, 0);
    return count;
}

static_assert(std::is_same_v<decltype(&wnd_getline),
                             decltype(&__real__Z11wnd_getlineR3WNDPcii)>,
              "the stand-in has the line editor's own type");

static void (*the_program)();
static const char *players_dir;
static HOST_CLOCK bios_clock;
static unsigned saved_changes;

// What the canvas shows: the frame in its colours at a size and shape.
static FRAME_SEEN shown;
static int shown_size[2];
static int shown_square = -1;
static std::vector<uint32_t> picture;

static void show_frame()
{
    int size[2];
    int square = page_view(size);
    int changed = frame_changed(shown);
    if (!changed && size[0] == shown_size[0] && size[1] == shown_size[1] &&
        square == shown_square)
    {
        return;
    }
    shown_size[0] = size[0];
    shown_size[1] = size[1];
    shown_square = square;
    if (size[0] <= 0 || size[1] <= 0)
    {
        return; // nowhere to show it yet
    }
    PICTURE_PLACE place = picture_place(size[0], size[1], square);
    // The canvas takes its pixels as bytes red, green, blue, alpha: the
    // colours go in with red and blue swapped, which the little-endian
    // words then lay out in that order.
    uint32_t swapped[4];
    for (int i = 0; i < 4; i++)
    {
        uint32_t c = shown.rgb[i];
        swapped[i] = (c & 0x00FF00) | (c >> 16 & 0xFF) | (c & 0xFF) << 16;
    }
    picture.resize((size_t)place.w * place.h);
    picture_draw(shown.frame, swapped, place.w, place.h, picture.data(),
                 place.w * 4);
    page_show((const uint8_t *)picture.data(), place.x, place.y, place.w,
              place.h, size[0], size[1]);
}

// What has come since the last poll: keys into the BIOS buffer, a save to
// keep, the frame to show and read aloud, and the page closing.
static void take_news()
{
    if (page_stopping())
    {
        keyboard_switch_off();
    }
    char code[32], key[16];
    int modifiers;
    while ((modifiers = page_take_key(code, sizeof code, key, sizeof key)) >= 0)
    {
        uint16_t words[KEY_ASCII_MOST];
        int n = web_key_words(code, key, modifiers, words);
        for (int i = 0; i < n; i++)
        {
            keyboard_push(words[i]);
        }
    }
    if (dos_files_changes() != saved_changes)
    {
        // A save is in the browser's storage before the program goes on.
        saved_changes = dos_files_changes();
        page_save(players_dir);
    }
    show_frame();
    web_aloud_show();
}

// Suspends until host time until, or until a key comes; a wait for keys
// alone is told to the page, which then counts as waiting.
static void sleep_until(int64_t until, int for_key)
{
    double ms = (double)(until - host_now_ns()) / 1e6;
    page_sleep(ms > 0 ? ms : 0, for_key);
}

// A wait for keys alone sleeps a second at most, so that it never depends
// on a wake-up alone. A key that comes during a wait on the clock ends
// it: the program may be waiting for one as well, and sees it within the
// frame.
static HOST_WAITS waits = {.take_news = take_news,
                           .sleep_until = sleep_until,
                           .now_ns = host_now_ns,
                           .clock = &bios_clock,
                           .key_sleep_ns = 1000000000,
                           .key_ends_tick_wait = 1};

void backend_keys_wanted()
{
    host_keys_wanted(waits);
}

uint32_t plat_ticks()
{
    return host_ticks(waits);
}

void backend_speaker_changed(int)
{
    page_speaker(pit_speaker.divisor, (pit_speaker.port61 & 3) == 3);
}

void plat_exit(int code)
{
    if (players_dir && dos_files_changes() != saved_changes)
    {
        saved_changes = dos_files_changes();
        // A page that is closing cannot wait for its storage; one that
        // stays waits, so the saves are kept when it is closed next.
        if (page_stopping())
        {
            page_save_now(players_dir);
        }
        else
        {
            page_save(players_dir);
        }
    }
    (void)code; // a page has no one to give the code to
    page_ended();
    for (;;)
    {
        page_halt();
    }
}

void web_start(const char *players)
{
    players_dir = players;
    host_clock_start(bios_clock, host_now_ns(),
                     (uint32_t)page_seconds_of_day());
    page_start(players);
    saved_changes = dos_files_changes();
}

void web_run(void (*program)())
{
    the_program = program;
    the_program();
    plat_exit(0);
}
