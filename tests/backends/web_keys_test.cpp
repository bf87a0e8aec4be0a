// The browser's key events as BIOS key words: the place gives the scan
// code, the layout's key the character.

#include "platform/key_words.h"
#include "backends/web/web_keys.h"

#include <gtest/gtest.h>

#include <vector>

// Checks that web_key_words turns a browser key event into the BIOS words a desktop key press
// would give. The event's code names the place and supplies the scan code, its key supplies the
// character or the name of a key, and the modifiers choose between plain, shift, ctrl and alt
// words. The first test covers events that give one word or none; the second covers characters
// outside ASCII, which may give two.
TEST(WebKeysTest, EventsGiveTheDesktopsWords)
{
    struct
    {
        const char *name;
        const char *code;
        const char *key;
        int modifiers;
        int word;
    } cases[] = {
        {"a letter", "KeyA", "a", 0, 0x1E61},
        {"with Shift", "KeyA", "A", WEB_SHIFT, 0x1E41},
        {"a layout's letter at another place", "KeyQ", "a", 0, 0x1061},
        {"a digit", "Digit7", "7", 0, 0x0837},
        {"a layout's symbol", "Digit2", "\"", WEB_SHIFT, 0x0322},
        {"AltGr types a character", "KeyQ", "@",
         WEB_CTRL | WEB_ALT | WEB_ALT_GRAPH, 0x1040},
        {"space", "Space", " ", 0, WORD_SPACE},
        {"return", "Enter", "Enter", 0, WORD_RETURN},
        {"keypad enter", "NumpadEnter", "Enter", WEB_NUM_LOCK, WORD_RETURN},
        {"escape", "Escape", "Escape", 0, WORD_ESC},
        {"backspace", "Backspace", "Backspace", 0, WORD_BS},
        {"tab", "Tab", "Tab", 0, WORD_TAB},
        {"up", "ArrowUp", "ArrowUp", 0, WORD_UP},
        {"down", "ArrowDown", "ArrowDown", 0, WORD_DOWN},
        {"left", "ArrowLeft", "ArrowLeft", 0, WORD_LEFT},
        {"right", "ArrowRight", "ArrowRight", 0, WORD_RIGHT},
        {"del", "Delete", "Delete", 0, WORD_DEL},
        {"keypad 8 without num lock", "Numpad8", "ArrowUp", 0, WORD_UP},
        {"keypad 8 with num lock", "Numpad8", "8", WEB_NUM_LOCK, 0x4838},
        {"keypad point is del", "NumpadDecimal", "Delete", 0, WORD_DEL},
        {"keypad 5 without num lock", "Numpad5", "Clear", 0, -1},
        {"F1", "F1", "F1", 0, 0x3B00},
        {"shift F1", "F1", "F1", WEB_SHIFT, 0x5400},
        {"ctrl with a letter", "KeyC", "c", WEB_CTRL, 0x2E03},
        {"alt with a letter", "KeyX", "x", WEB_ALT, 0x2D00},
        {"F12 came after the BIOS", "F12", "F12", 0, -1},
        {"a dead key types nothing yet", "BracketLeft", "Dead", 0, -1},
        {"a key of no PC place", "MetaLeft", "Meta", 0, -1},
        {"a character from a key of no place", "", "e", 0, 0x1265},
    };
    for (const auto &c : cases)
    {
        uint16_t words[KEY_ASCII_MOST];
        int n = web_key_words(c.code, c.key, c.modifiers, words);
        // With n at 0 nothing in words may be read, so -1 stands for no word.
        EXPECT_EQ(n ? words[0] : -1, c.word) << c.name;
        EXPECT_LE(n, 1) << c.name;
    }
}

TEST(WebKeysTest, CharactersBeyondAsciiTypeTheirNearestLetters)
{
    struct
    {
        const char *name;
        const char *code;
        const char *key;
        // Only the first word takes the place's scan code: the ligature on Quote gives A with
        // 0x28, then E with its own 0x12. With no place the letter's own key is used, so the l is
        // 0x266C. A key of two characters types nothing, though sdl_text_words accepts such text.
        std::vector<uint16_t> words;
    } cases[] = {
        {"a letter with a mark on its key", "Semicolon", "\xc3\xb6", {0x276F}},
        {"a letter that becomes two", "Quote", "\xc3\x86", {0x2841, 0x1245}},
        {"from a key of no place", "", "\xc5\x82", {0x266C}},
        {"no ASCII form", "KeyQ", "\xe2\x82\xac", {}},
        {"two characters are no typed key", "KeyQ", "\xc3\xb6\xc3\xb6", {}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Sized for the most words a single character can become.
        uint16_t words[KEY_ASCII_MOST];
        int n = web_key_words(c.code, c.key, 0, words);
        // When n is 0 this compares an empty vector, so the cases that type nothing need no branch
        // of their own.
        EXPECT_EQ(std::vector<uint16_t>(words, words + n), c.words);
    }
}
