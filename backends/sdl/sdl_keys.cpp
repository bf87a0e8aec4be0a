// sdl_keys.cpp -- host keys to BIOS key words.

#include "backends/sdl/sdl_keys.h"
#include "backends/key_press.h"

// Turns SDL's key events and typed text into BIOS key words by way of one table from keyboard
// place to scan code. A key press is gathered into a KEY_PRESS, from which the shared
// key_press_word picks the word or answers that the key types. In that case the input code looks
// up the scan code alone and hands it in with the text event that follows. Nothing is kept here
// between calls, so the caller must carry that scan code across.
struct KEY_PLACE
{
    // SDL names a place by its US key, so SDL_SCANCODE_Q is the same position whatever letter the
    // player's layout gives it.
    SDL_Scancode place;
    uint8_t scan;
};

// The PC keyboard by place: the scan code of each key.
static const KEY_PLACE PLACES[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    // The keys an enhanced keyboard adds give the scan codes of the keypad
    // keys they double, as the BIOS's keyboard service reports them.
    {SDL_SCANCODE_KP_ENTER, 0x1C},
    {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_HOME, 0x47},
    {SDL_SCANCODE_UP, 0x48},
    {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_LEFT, 0x4B},
    {SDL_SCANCODE_RIGHT, 0x4D},
    {SDL_SCANCODE_END, 0x4F},
    {SDL_SCANCODE_DOWN, 0x50},
    {SDL_SCANCODE_PAGEDOWN, 0x51},
    {SDL_SCANCODE_INSERT, 0x52},
    {SDL_SCANCODE_DELETE, 0x53},
};

// Goes from place to scan code only: several places share a code, as Home and keypad 7 both give
// 0x47, so a code does not lead back to one place.
int sdl_scan_code(SDL_Scancode place)
{
    for (const KEY_PLACE &k : PLACES)
    {
        if (k.place == place)
        {
            return k.scan;
        }
    }
    // No entry of the table has the code 0, so it can stand for a place not found.
    return 0;
}

int sdl_key_word(SDL_Scancode place, SDL_Keycode key, uint16_t mod)
{
    KEY_PRESS k = {};
    k.scan = sdl_scan_code(place);
    // Taken from the layout's key, not from the place: on a French keyboard the key at
    // SDL_SCANCODE_Q gives the letter 'a' with scan code 0x10. SDL's codes for a to z run in
    // sequence, and any other key leaves 0.
    k.letter = key >= SDLK_a && key <= SDLK_z ? 'a' + (key - SDLK_a) : 0;
    k.shift = (mod & KMOD_SHIFT) != 0;
    k.ctrl = (mod & KMOD_CTRL) != 0;
    // The right Alt is the layouts' AltGr, which types characters.
    k.alt = (mod & KMOD_LALT) != 0;
    k.num_lock = (mod & KMOD_NUM) != 0;
    if ((place >= SDL_SCANCODE_KP_1 && place <= SDL_SCANCODE_KP_0) ||
        place == SDL_SCANCODE_KP_PERIOD)
    {
        k.keypad = KEYPAD_DIGIT;
    }
    else if (place == SDL_SCANCODE_KP_5)
    {
        k.keypad = KEYPAD_FIVE;
    }
    return key_press_word(k);
}

int sdl_text_words(const char *text, int scan, uint16_t *words, int room)
{
    int n = 0;
    for (const char *p = text; *p;)
    {
        uint16_t typed[KEY_ASCII_MOST];
        int k = key_char_words(utf8_next(p), scan, typed);
        for (int i = 0; i < k && n < room; i++)
        {
            words[n++] = typed[i];
        }
        // The pressed key accounts for the first character only. For the text "ab" with scan 0x1E,
        // 'a' is given 0x1E and 'b' is given 0, not known.
        scan = 0;
    }
    // Words beyond room are dropped while the text is still walked to its end, so n never exceeds
    // room; empty text gives 0.
    return n;
}
