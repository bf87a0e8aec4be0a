// fixture.h -- a fresh headless machine for each test with the game at
// rest on it, keys to feed it, and the screen read back as text.
#pragma once

#include <gtest/gtest.h>

#include "platform/key_words.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Key words as the BIOS gives them.
constexpr uint16_t W_RET = WORD_RETURN;
constexpr uint16_t W_ESC = WORD_ESC;
constexpr uint16_t W_UP = WORD_UP;
constexpr uint16_t W_DOWN = WORD_DOWN;
constexpr uint16_t W_BS = WORD_BS;
constexpr uint16_t W_DEL = WORD_DEL;

// Each test starts on a reset machine with its own run directory and the
// game at rest (reset_game, as the start-up does it): the screen up with
// its full-screen window and message line and the generator seeded; the
// player record empty, no data file loaded, every state of play cleared;
// only no slot is chosen (player_slot 0). A test sets only what it needs
// otherwise.
struct MACHINE : ::testing::Test
{
    std::string dir; // the run directory, empty at the start

    void SetUp() override;
    void TearDown() override;

    // Keys delivered one at a time, each when the program asks for a key
    // and the buffer is empty. As each is delivered, the screen as
    // it stood is kept in asked_screens and asked_frames.
    void keys(const std::vector<uint16_t> &words);
    void type(const char *text);

    // When the keys run out, the player: given the screen, the next key
    // word, or -1 for none.
    std::function<int(const std::vector<std::string> &)> player_keys;

    std::vector<std::vector<std::string>> asked_screens;
    std::vector<std::vector<uint8_t>> asked_frames;
};

// The screen reading, 25 lines of 40 characters.
std::vector<std::string> screen_lines();
std::string screen_row(int row);

// A copy of the whole frame.
std::vector<uint8_t> frame_copy();

// Pixel value at (x, y).
int frame_pixel(int x, int y);

// Writes bytes to a file of the run directory.
void write_file(const std::string &path, const std::vector<uint8_t> &bytes);
std::vector<uint8_t> read_file(const std::string &path);
