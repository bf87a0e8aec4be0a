// web_keys.cpp -- the browser's key events as BIOS key words.

#include "backends/web/web_keys.h"
#include "backends/key_press.h"

#include <cstring>

struct KEY_PLACE
{
    const char *code;
    uint8_t scan;
};

// The PC keyboard by place: the scan code of each key.
// clang-format off
static const KEY_PLACE PLACES[] = {
    {"Escape", 0x01},      {"Digit1", 0x02},       {"Digit2", 0x03},
    {"Digit3", 0x04},      {"Digit4", 0x05},       {"Digit5", 0x06},
    {"Digit6", 0x07},      {"Digit7", 0x08},       {"Digit8", 0x09},
    {"Digit9", 0x0A},      {"Digit0", 0x0B},       {"Minus", 0x0C},
    {"Equal", 0x0D},       {"Backspace", 0x0E},    {"Tab", 0x0F},
    {"KeyQ", 0x10},        {"KeyW", 0x11},         {"KeyE", 0x12},
    {"KeyR", 0x13},        {"KeyT", 0x14},         {"KeyY", 0x15},
    {"KeyU", 0x16},        {"KeyI", 0x17},         {"KeyO", 0x18},
    {"KeyP", 0x19},        {"BracketLeft", 0x1A},  {"BracketRight", 0x1B},
    {"Enter", 0x1C},       {"KeyA", 0x1E},         {"KeyS", 0x1F},
    {"KeyD", 0x20},        {"KeyF", 0x21},         {"KeyG", 0x22},
    {"KeyH", 0x23},        {"KeyJ", 0x24},         {"KeyK", 0x25},
    {"KeyL", 0x26},        {"Semicolon", 0x27},    {"Quote", 0x28},
    {"Backquote", 0x29},   {"Backslash", 0x2B},    {"KeyZ", 0x2C},
    {"KeyX", 0x2D},        {"KeyC", 0x2E},         {"KeyV", 0x2F},
    {"KeyB", 0x30},        {"KeyN", 0x31},         {"KeyM", 0x32},
    {"Comma", 0x33},       {"Period", 0x34},       {"Slash", 0x35},
    {"NumpadMultiply", 0x37}, {"Space", 0x39},     {"F1", 0x3B},
    {"F2", 0x3C},          {"F3", 0x3D},           {"F4", 0x3E},
    {"F5", 0x3F},          {"F6", 0x40},           {"F7", 0x41},
    {"F8", 0x42},          {"F9", 0x43},           {"F10", 0x44},
    {"Numpad7", 0x47},     {"Numpad8", 0x48},      {"Numpad9", 0x49},
    {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B},   {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},     {"NumpadAdd", 0x4E},    {"Numpad1", 0x4F},
    {"Numpad2", 0x50},     {"Numpad3", 0x51},      {"Numpad0", 0x52},
    {"NumpadDecimal", 0x53}, {"IntlBackslash", 0x56}, {"F11", 0x57},
    {"F12", 0x58},
    // The keys an enhanced keyboard adds give the scan codes of the keypad
    // keys they double, as the BIOS's keyboard service reports them.
    {"NumpadEnter", 0x1C}, {"NumpadDivide", 0x35}, {"Home", 0x47},
    {"ArrowUp", 0x48},     {"PageUp", 0x49},       {"ArrowLeft", 0x4B},
    {"ArrowRight", 0x4D},  {"End", 0x4F},          {"ArrowDown", 0x50},
    {"PageDown", 0x51},    {"Insert", 0x52},       {"Delete", 0x53},
};
// clang-format on

int web_scan_code(const char *code)
{
    for (const KEY_PLACE &k : PLACES)
    {
        if (strcmp(k.code, code) == 0)
        {
            return k.scan;
        }
    }
    return 0;
}

int web_key_words(const char *code, const char *key, int modifiers,
                  uint16_t words[KEY_ASCII_MOST])
{
    KEY_PRESS k = {};
    k.scan = web_scan_code(code);
    // A key of one character names what the layout types with it.
    const char *after = key;
    uint32_t typed = utf8_next(after);
    if (*after)
    {
        typed = 0;
    }
    if (typed >= 'a' && typed <= 'z')
    {
        k.letter = (int)typed;
    }
    else if (typed >= 'A' && typed <= 'Z')
    {
        k.letter = (int)typed - 'A' + 'a';
    }
    int alt_graph = (modifiers & WEB_ALT_GRAPH) != 0;
    k.shift = (modifiers & WEB_SHIFT) != 0;
    // Some hosts report AltGr as Ctrl and Alt held together.
    k.ctrl = (modifiers & WEB_CTRL) != 0 && !alt_graph;
    k.alt = (modifiers & WEB_ALT) != 0 && !alt_graph;
    k.num_lock = (modifiers & WEB_NUM_LOCK) != 0;
    if (strcmp(code, "Numpad5") == 0)
    {
        k.keypad = KEYPAD_FIVE;
    }
    else if (strncmp(code, "Numpad", 6) == 0 &&
             ((code[6] >= '0' && code[6] <= '9' && !code[7]) ||
              strcmp(code + 6, "Decimal") == 0))
    {
        k.keypad = KEYPAD_DIGIT;
    }
    if (k.scan == 0)
    {
        // A key of no PC place (an on-screen keyboard's, say) that types a
        // character still types it.
        return typed && !k.ctrl && !k.alt ? key_char_words(typed, 0, words) : 0;
    }
    int word = key_press_word(k);
    if (word >= 0)
    {
        words[0] = (uint16_t)word;
        return 1;
    }
    if (word == KEY_TYPES && typed)
    {
        return key_char_words(typed, k.scan, words);
    }
    return 0;
}
