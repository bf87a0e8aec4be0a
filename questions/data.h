// data.h -- the data files of questions, careers, appointments and remarks.
//
// The files are runs of items (items.h).
//
// Each file is read whole into its own buffer, once per use, and nothing is
// parsed ahead: items are found by scanning when they are needed. A buffer
// holds one byte more than its capacity, a NUL after the loaded bytes, so a
// text shown straight from it ends there at the latest.

#pragma once

#include "players/player.h"
#include "questions/items.h"

#include <cstdint>

// Capacities of the data buffers, in bytes.
enum DATA_CAPACITY
{
    REMARKS_CAPACITY = 422,
    QUESTION_TEXT_CAPACITY = 6552,
    QUESTION_INDEX_CAPACITY = 2142,
    CAREER_TEXT_CAPACITY = 1362,
    BOSS_INDEX_CAPACITY = 44,
    APPOINTMENT_CAPACITY = 818
};

extern DATA_FILE remarks_file;        // et.das
extern DATA_FILE question_text_file;  // et%d.qas
extern DATA_FILE question_index_file; // et%d.qax
extern DATA_FILE career_text_file;    // id%d.qas
extern DATA_FILE boss_index_file;     // id%d.qax
extern DATA_FILE appointment_file;    // car%d.ap

// The question file of each month's quiz, by career and month.
extern const uint8_t month_files[CAREERS][MONTHS];

// Reads a data file into f with load_file. On failure, or short of the
// capacity when exact, reports the file error (game state 4) and returns
// -1; else the byte count.
int load_data(const char *name, DATA_FILE &f, int exact);

// The loaders of the files, by number. 1 (or the count) or -1.
int load_question_text(int file);
int load_question_index(int group);
int load_career_questions(int career);
void load_appointments(int career);
void load_remarks();

// Empties every data file, as at the program's start: nothing loaded.
void unload_data();

// Remark n: item n of the remarks. Announcement n: n items past the first
// '|'.
const char *remark(int n);
const char *announcement(int n);
