// sdl_test.cpp -- the desktop backend's pure pieces: key words and the
// window's picture when it cannot be made. The scaling and the sound it
// shares with every host are tested in host_test.cpp.
#include <gtest/gtest.h>

#include "backends/sdl/sdl_picture.h"
#include "backends/sdl/sdl_keys.h"

#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

// Checks that SDL key presses and typed text become BIOS key words, a scan code in the high byte
// and a character in the low, and that the window still shows its frame when the scaled picture
// cannot be allocated. Presses go through sdl_key_word; those it answers with KEY_TYPES are
// characters, whose words the next two tests take from key_char_word and sdl_text_words. The
// picture test runs in a child process, because it lowers that process's address space limit
// before drawing and reports the outcome as an exit code.
struct KEY_CASE
{
    const char *name;
    // The physical position, which supplies the scan code; key below is what the layout puts there
    // and supplies the letter.
    SDL_Scancode place;
    SDL_Keycode key;
    uint16_t mod;
    // A BIOS word, or KEY_NOTHING for a press that gives none, or KEY_TYPES for one whose
    // character is left to text input.
    int word;
};

// Place and key differ in one row on purpose: ctrl with the Q position and the letter a gives
// 0x1001, scan code 0x10 from the place and control character 0x01 from the letter. Keys without a
// character have a low byte of 0, as up has in 0x4800. Shift undoes num lock on the keypad, so 7
// with both is home, 0x4700.
static const KEY_CASE KEY_CASES[] = {
    {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0x1C0D},
    {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 0x1C0D},
    {"ctrl return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
    {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0x011B},
    {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 0x0E08},
    {"tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, 0x0F09},
    {"shift tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 0x0F00},
    {"up", SDL_SCANCODE_UP, SDLK_UP, 0, 0x4800},
    {"up with num lock", SDL_SCANCODE_UP, SDLK_UP, KMOD_NUM, 0x4800},
    {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 0x4B00},
    {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 0x4D00},
    {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 0x5000},
    {"home", SDL_SCANCODE_HOME, SDLK_HOME, 0, 0x4700},
    {"end", SDL_SCANCODE_END, SDLK_END, 0, 0x4F00},
    {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 0x4900},
    {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 0x5100},
    {"ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, 0x5200},
    {"del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, 0x5300},
    {"ctrl left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_RCTRL, 0x7300},
    {"ctrl page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, 0x8400},
    {"ctrl up is nothing", SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, KEY_NOTHING},
    {"keypad 2 is down without num lock", SDL_SCANCODE_KP_2, SDLK_KP_2, 0,
     0x5000},
    {"keypad 2 with num lock types a digit", SDL_SCANCODE_KP_2, SDLK_KP_2,
     KMOD_NUM, KEY_TYPES},
    {"shift turns num lock back", SDL_SCANCODE_KP_7, SDLK_KP_7,
     KMOD_NUM | KMOD_LSHIFT, 0x4700},
    {"keypad 0 is ins", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 0x5200},
    {"keypad . is del", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 0x5300},
    {"keypad 5 without num lock", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, KEY_NOTHING},
    {"keypad minus types", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, KEY_TYPES},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, 0x3B00},
    {"F9", SDL_SCANCODE_F9, SDLK_F9, 0, 0x4300},
    {"shift F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT, 0x5400},
    {"ctrl F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_LCTRL, 0x5F00},
    {"alt F3", SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT, 0x6A00},
    {"a letter comes as text", SDL_SCANCODE_A, SDLK_a, 0, KEY_TYPES},
    {"a capital too", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT | KMOD_CAPS,
     KEY_TYPES},
    {"AltGr types", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, KEY_TYPES},
    {"ctrl A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, 0x1E01},
    {"ctrl C", SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, 0x2E03},
    {"ctrl M", SDL_SCANCODE_M, SDLK_m, KMOD_LCTRL, 0x320D},
    {"ctrl Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, 0x2C1A},
    {"ctrl with the layout's letter", SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL,
     0x1001},
    {"ctrl [", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL, 0x1A1B},
    {"ctrl ; is nothing", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LCTRL,
     KEY_NOTHING},
    {"alt A", SDL_SCANCODE_A, SDLK_a, KMOD_LALT, 0x1E00},
    {"alt 1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, 0x7800},
    {"alt =", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, 0x8300},
    {"a key the PC has not", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0,
     KEY_NOTHING},
};

TEST(SdlKeys, KeysBecomeBiosWords)
{
    for (const KEY_CASE &c : KEY_CASES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sdl_key_word(c.place, c.key, c.mod), c.word);
    }
}

// A scan code of 0 asks for the character's own key on a US keyboard, so 'z' gives 0x2C7A. Any
// other scan code is kept even where it disagrees: 'q' with 0x1E gives 0x1E71. Control characters,
// 0x7F and bytes above ASCII give -1, whether or not a scan code comes with them.
TEST(SdlKeys, CharactersComeWithTheirKeysScanCode)
{
    struct
    {
        unsigned char c;
        int scan;
        int word;
    } cases[] = {
        {'a', 0x1E, 0x1E61}, {'A', 0x1E, 0x1E41}, {'q', 0x1E, 0x1E71},
        {'A', 0, 0x1E41},    {'z', 0, 0x2C7A},    {'1', 0, 0x0231},
        {'!', 0, 0x0221},    {'0', 0, 0x0B30},    {' ', 0, 0x3920},
        {'~', 0, 0x297E},    {'?', 0, 0x353F},    {'"', 0, 0x2822},
        {'7', 0x47, 0x4737}, {'-', 0x4A, 0x4A2D}, {0xE9, 0x12, -1},
        {0x7F, 0, -1},       {0x1B, 0, -1},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(key_char_word(c.c, c.scan), c.word);
    }
    EXPECT_EQ(sdl_scan_code(SDL_SCANCODE_KP_7), 0x47);
    EXPECT_EQ(sdl_scan_code(SDL_SCANCODE_SPACE), 0x39);
    // A place the PC keyboard lacks gives 0, the same number that makes key_char_word look the
    // character up for itself.
    EXPECT_EQ(sdl_scan_code(SDL_SCANCODE_LGUI), 0);
}

TEST(SdlKeys, TextInputTypesItsCharactersAsAscii)
{
    // A text input event brings UTF-8, one character or an input method's
    // several; the key pressed gives the first its scan code.
    struct
    {
        const char *name;
        const char *text;
        // Belongs to the first character only. In the "no ASCII form" case the first character is
        // dropped, and the a after it gets its own 0x1E, not the 0x10 passed in.
        int scan;
        // Counts words, not characters: two ligatures need four words, so a room of 3 ends after
        // the A of the second.
        int room;
        std::vector<uint16_t> words;
    } cases[] = {
        {"a letter on its key", "q", 0x1E, 8, {0x1E71}},
        {"a letter with a mark on the key that typed it",
         "\xc3\xab",
         0x27,
         8,
         {0x2765}},
        {"a name at once",
         "Zo\xc3\xab \xc3\x86r",
         0,
         16,
         {0x2C5A, 0x186F, 0x1265, 0x3920, 0x1E41, 0x1245, 0x1372}},
        {"no ASCII form",
         "\xe6\x97\xa5"
         "a",
         0x10,
         8,
         {0x1E61}},
        {"no more than room",
         "\xc3\x86\xc3\x86",
         0,
         3,
         {0x1E41, 0x1245, 0x1E41}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must hold the largest room in the table, 16.
        uint16_t words[16];
        int n = sdl_text_words(c.text, c.scan, words, c.room);
        // Comparing whole vectors checks the count along with the words.
        EXPECT_EQ(std::vector<uint16_t>(words, words + n), c.words);
    }
}

// A picture texture that cannot be made -- here for want of memory --
// leaves square pixels scaled by the renderer, never a black window.
static int shown_without_memory_for_the_picture()
{
    // The return value becomes the exit code: 0 for success, and a different number from 2 to 5
    // for each stage that can fail.
    static const uint32_t COLOURS[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
    const int w = 2000, h = 1500;
    // A software renderer on a plain surface needs no display, and its pixels can be read back
    // directly. Both are made before the limit is set, so their memory is already counted in the
    // process's size.
    SDL_Surface *window =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer *r = window ? SDL_CreateSoftwareRenderer(window) : nullptr;
    if (!r)
    {
        return 2;
    }
    static uint8_t frame[16384];
    // Each byte holds four 2-bit pixels, so 0xFF makes every pixel value 3, which COLOURS turns
    // into white.
    memset(frame, 0xFF, sizeof frame);
    PICTURE_VIEW view = {};
    // Room for the frame's texture, none for a 2000x1500 picture.
    struct rlimit limit;
    // Read first so that the hard limit is passed back unchanged; only the soft one is lowered.
    getrlimit(RLIMIT_AS, &limit);
    long pages = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    // The first number in statm is the total size of the address space, in pages.
    if (!f || fscanf(f, "%ld", &pages) != 1)
    {
        return 3;
    }
    fclose(f);
    // The limit is the present size plus 4 MiB. At 4 bytes a pixel a 2000x1500 picture takes
    // 12,000,000 bytes and cannot fit, while a 320x200 frame takes 256,000 and can.
    limit.rlim_cur = (rlim_t)pages * 4096 + 4 * 1024 * 1024;
    setrlimit(RLIMIT_AS, &limit);
    picture_show(view, r, frame, COLOURS, 0);
    // Without this check the pixels below could come from a picture that was made after all.
    if (view.picture || !view.failed)
    {
        return 4;
    }
    // Square pixels at scale 6, 1920x1200 from (40, 150).
    uint32_t *px = (uint32_t *)window->pixels;
    // SDL gives the pitch in bytes; px steps in 4-byte pixels.
    int pitch = window->pitch / 4;
    // The mask drops alpha. Width allows 2000 / 320 = 6 whole times, leaving borders of (2000 -
    // 1920) / 2 = 40 and (1500 - 1200) / 2 = 150. The samples are the centre, the columns on
    // either side of the left edge, and the row just above the top.
    if ((px[(h / 2) * pitch + w / 2] & 0xFFFFFF) != 0xFFFFFF ||
        (px[(h / 2) * pitch + 40 + 1] & 0xFFFFFF) != 0xFFFFFF ||
        (px[(h / 2) * pitch + 40 - 1] & 0xFFFFFF) != 0 ||
        (px[(150 - 1) * pitch + w / 2] & 0xFFFFFF) != 0)
    {
        return 5;
    }
    return 0;
}

// The address sanitizer reserves far more address space than any limit
// on it that leaves the picture no room.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The nested #if keeps the __has_feature call away from compilers that do not know it and could
// not parse the line.
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

TEST(PictureDeathTest, WithoutRoomForThePictureSquarePixelsAreShown)
{
#ifdef UNDER_ADDRESS_SANITIZER
    // GTEST_SKIP returns from the test, so the child below is never started.
    GTEST_SKIP() << "the memory limit cannot be set under the sanitizer";
#endif
    // EXPECT_EXIT runs the statement in a child process, so the lowered limit ends with it and the
    // other tests keep their memory. The empty pattern accepts any error output.
    EXPECT_EXIT(exit(shown_without_memory_for_the_picture()),
                testing::ExitedWithCode(0), "");
}
