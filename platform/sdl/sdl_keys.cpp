// sdl_keys.cpp -- host keys to BIOS key words.

#include "platform/sdl/sdl_keys.h"

int sdl_key_word(SDL_Keycode key, int num_lock)
{
    if (num_lock && (key == SDLK_KP_8 || key == SDLK_KP_2 ||
                     key == SDLK_KP_4 || key == SDLK_KP_6 ||
                     key == SDLK_KP_PERIOD))
    {
        return -1;
    }
    switch (key)
    {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x1C0D;
    case SDLK_ESCAPE:
        return 0x011B;
    case SDLK_BACKSPACE:
        return 0x0E08;
    case SDLK_UP:
    case SDLK_KP_8:
        return 0x4800;
    case SDLK_DOWN:
    case SDLK_KP_2:
        return 0x5000;
    case SDLK_LEFT:
    case SDLK_KP_4:
        return 0x4B00;
    case SDLK_RIGHT:
    case SDLK_KP_6:
        return 0x4D00;
    case SDLK_DELETE:
    case SDLK_KP_PERIOD:
        return 0x5300;
    default:
        return -1;
    }
}

int sdl_char_word(unsigned char c)
{
    // The scan code plays no part once a key has a character.
    return c >= 0x20 && c <= 0x7E ? c : -1;
}
