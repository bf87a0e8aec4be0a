// fuzz.h -- what the fuzz targets share: a fresh headless machine for each
// input, a scratch folder for the files an input becomes, inputs that hold
// several files, and keys typed from an input's bytes.
//
// Each target defines LLVMFuzzerTestOneInput. Built with libFuzzer it is
// fuzzed; built with replay.cpp it runs the inputs kept in the repository,
// as an ordinary test. A target stops the run with fuzz_fail when the game
// breaks a rule it checks, so both find the same faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// A piece of an input.
struct FUZZ_PART
{
    const uint8_t *data;
    size_t size;
};

// An input of several files has them one after another, each but the
// last followed by this mark (8 bytes, no NUL).
extern const char FUZZ_CUT[];
constexpr size_t FUZZ_CUT_SIZE = 8;

// The files of an input: cut at the marks into at most most parts, the
// last taking the rest, marks and all.
std::vector<FUZZ_PART> fuzz_parts(const uint8_t *data, size_t size,
                                  size_t most);

// A fresh machine for one input with the game at rest on it (reset_game),
// as the program has it after its start: graphics mode with the font, the
// screen and the message line open, the game running, the random numbers
// seeded, an empty player record of slot 1, nothing loaded and nothing
// played; and the scratch folder empty and the run's folder. With game_data,
// files the scratch folder lacks are read from the built game folder.
void fuzz_machine(int game_data);

// The scratch folder, made once for the process and removed at its end.
const std::string &fuzz_folder();

// Puts a file of the part's bytes in the scratch folder.
void fuzz_write(const char *name, FUZZ_PART part);

// Part i of parts as a file, or no file of that name when the input has
// fewer parts.
void fuzz_file(const char *name, const std::vector<FUZZ_PART> &parts, size_t i);

// Part i as a data file when the input has it and it is not empty;
// otherwise the game's own file is read (see fuzz_machine).
void fuzz_data_file(const char *name, const std::vector<FUZZ_PART> &parts,
                    size_t i);

// Keys the program gets, one each time it waits: a byte gives its
// character, but 0x0D Return, 0x1B Esc, 0x08 Backspace, 0x01-0x04 the
// cursor keys up, down, left and right, 0x05 Del. Once they run out the
// player leaves: Esc, Down, Return, a letter and Return over and over,
// which gets out of every screen and menu of the game and through the
// name a new player must give; a program still waiting after a few
// thousand of those never ends, and that fails the run.
void fuzz_keys(FUZZ_PART keys);

// What the game showed during the input so far: a hash of the frame as
// it stood each time the program asked for a key, and as it stands now.
// The same input gives the same trace whatever inputs ran before it.
uint64_t fuzz_trace();

// Ends a run of play as the program does, saving the game to the file
// of player_slot, and checks that the file reads back as the record was.
void fuzz_finish_play();

// Reports a broken rule and stops the run, leaving the input behind.
[[noreturn]] void fuzz_fail(const char *what);

// Checks a rule.
#define FUZZ_CHECK(rule)                                                       \
    do                                                                         \
    {                                                                          \
        if (!(rule))                                                           \
        {                                                                      \
            fuzz_fail(__FILE__ ": " #rule);                                    \
        }                                                                      \
    } while (0)
