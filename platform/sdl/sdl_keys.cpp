// sdl_keys.cpp -- host keys to BIOS key words.

#include "platform/sdl/sdl_keys.h"
#include "platform/key_words.h"

struct KEY_PLACE
{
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

int sdl_scan_code(SDL_Scancode place)
{
    for (const KEY_PLACE &k : PLACES)
    {
        if (k.place == place)
        {
            return k.scan;
        }
    }
    return 0;
}

// The cursor and editing block, alone and with Ctrl; 0 for none.
struct CURSOR_KEY
{
    uint8_t scan;
    uint8_t with_ctrl;
};

static const CURSOR_KEY CURSOR_KEYS[] = {
    {0x47, 0x77}, // Home
    {0x48, 0},    // Up
    {0x49, 0x84}, // PgUp
    {0x4B, 0x73}, // Left
    {0x4D, 0x74}, // Right
    {0x4F, 0x75}, // End
    {0x50, 0},    // Down
    {0x51, 0x76}, // PgDn
    {0x52, 0},    // Ins
    {0x53, 0},    // Del
};

static int cursor_word(int scan, int ctrl)
{
    for (const CURSOR_KEY &k : CURSOR_KEYS)
    {
        if (k.scan == scan)
        {
            if (!ctrl)
            {
                return scan << 8;
            }
            return k.with_ctrl ? k.with_ctrl << 8 : KEY_NOTHING;
        }
    }
    return KEY_NOTHING;
}

static int is_keypad_digit(SDL_Scancode place)
{
    return (place >= SDL_SCANCODE_KP_1 && place <= SDL_SCANCODE_KP_0) ||
           place == SDL_SCANCODE_KP_PERIOD;
}

int sdl_key_word(SDL_Scancode place, SDL_Keycode key, uint16_t mod)
{
    int scan = sdl_scan_code(place);
    int shift = (mod & KMOD_SHIFT) != 0;
    int ctrl = (mod & KMOD_CTRL) != 0;
    // The right Alt is the layouts' AltGr, which types characters.
    int alt = (mod & KMOD_LALT) != 0;
    if (scan == 0)
    {
        return KEY_NOTHING;
    }
    if (scan >= 0x3B && scan <= 0x44)
    {
        // F1-F10, and with Shift, Ctrl or Alt each a row of its own.
        int n = scan - 0x3B;
        int row = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
        return (row + n) << 8;
    }
    if (scan == 0x57 || scan == 0x58)
    {
        return KEY_NOTHING; // F11 and F12 came after the BIOS's service
    }
    if (is_keypad_digit(place))
    {
        // Num Lock makes the keypad type digits; Shift turns it back.
        int num = (mod & KMOD_NUM) != 0;
        if (num != shift && !ctrl && !alt)
        {
            return KEY_TYPES;
        }
        return cursor_word(scan, ctrl);
    }
    if (place == SDL_SCANCODE_KP_5)
    {
        return (mod & KMOD_NUM) && !shift ? KEY_TYPES : KEY_NOTHING;
    }
    if (scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E)
    {
        return cursor_word(scan, ctrl);
    }
    switch (scan)
    {
    case 0x01:
        return WORD_ESC;
    case 0x0E:
        return ctrl ? 0x0E7F : WORD_BS;
    case 0x0F:
        return shift ? 0x0F00 : WORD_TAB;
    case 0x1C:
        return ctrl ? 0x1C0A : WORD_RETURN;
    default:
        break;
    }
    if (alt)
    {
        // Alt with a letter gives its scan code; with the top row, a code
        // of its own; with anything else, nothing.
        if (key >= SDLK_a && key <= SDLK_z)
        {
            return scan << 8;
        }
        if (scan >= 0x02 && scan <= 0x0D)
        {
            return (scan - 0x02 + 0x78) << 8;
        }
        return KEY_NOTHING;
    }
    if (ctrl)
    {
        // Ctrl with a letter types its control character; a few other
        // keys have one too.
        if (key >= SDLK_a && key <= SDLK_z)
        {
            return scan << 8 | (key - SDLK_a + 1);
        }
        switch (scan)
        {
        case 0x03:
            return 0x0300; // Ctrl+2, the NUL character
        case 0x07:
            return 0x071E;
        case 0x0C:
            return 0x0C1F;
        case 0x1A:
            return 0x1A1B;
        case 0x1B:
            return 0x1B1D;
        case 0x2B:
            return 0x2B1C;
        default:
            return KEY_NOTHING;
        }
    }
    return KEY_TYPES;
}

int sdl_char_word(unsigned char c, int scan)
{
    if (c < 0x20 || c > 0x7E)
    {
        return -1;
    }
    if (scan == 0)
    {
        scan = key_scan_of_char(c);
    }
    return scan << 8 | c;
}
