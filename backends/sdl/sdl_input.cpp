// sdl_input.cpp -- key presses and typed text to the BIOS buffer.

#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_host.h"
#include "platform/keyboard.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/sdl_video.h"

#include <mutex>

// Keys come from the main thread; the program's polls take them into the
// BIOS buffer, which drops what it has no room for.
static std::mutex key_lock;
static uint16_t keys_come[64];
static int keys_come_count;

static void give_key(uint16_t word)
{
    {
        std::lock_guard<std::mutex> hold(key_lock);
        if (keys_come_count < (int)(sizeof keys_come / sizeof keys_come[0]))
        {
            keys_come[keys_come_count++] = word;
        }
    }
    wake_post();
}

// What text input brings next: the scan code of the key pressed that
// types it (0 when not known), or NO_TEXT after a key whose text is not
// to be taken.
constexpr int NO_TEXT = -1;
static int text_scan;

static void handle_key(const SDL_KeyboardEvent &k)
{
    text_scan = NO_TEXT;
    // The window's own keys.
    if (video_window_key(k))
    {
        return;
    }
    int word = sdl_key_word(k.keysym.scancode, k.keysym.sym, k.keysym.mod);
    if (word >= 0)
    {
        give_key((uint16_t)word);
    }
    else if (word == KEY_TYPES)
    {
        text_scan = sdl_scan_code(k.keysym.scancode);
    }
}

int input_handle(const SDL_Event &e)
{
    if (e.type == SDL_TEXTINPUT)
    {
        if (text_scan == NO_TEXT)
        {
            return 1;
        }
        uint16_t words[sizeof e.text.text * KEY_ASCII_MOST];
        int n = sdl_text_words(e.text.text, text_scan, words,
                               (int)(sizeof words / sizeof words[0]));
        for (int i = 0; i < n; i++)
        {
            give_key(words[i]);
        }
        text_scan = 0;
        return 1;
    }
    if (e.type == SDL_KEYDOWN)
    {
        handle_key(e.key);
        return 1;
    }
    return 0;
}

void input_start()
{
    SDL_StartTextInput();
}

void input_take_keys()
{
    std::lock_guard<std::mutex> hold(key_lock);
    for (int i = 0; i < keys_come_count; i++)
    {
        keyboard_push(keys_come[i]);
    }
    keys_come_count = 0;
}
