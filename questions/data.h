// data.h -- the data files of questions, careers, appointments and remarks.
//
// Every file is a run of bytes cut into items by '~': item n is the text
// after the n-th '~', up to the next one (item 0, before the first, is a
// title and never shown). Texts end at the next '~' or NUL and may hold
// '\n'. In the question texts et%d.qas only, a byte with bit 7 set is a
// packed space: a space and then the byte's low 7 bits.
//
// Each file is read whole into its own buffer, once per use, and nothing is
// parsed ahead: items are found by scanning when they are needed. A buffer
// holds one byte more than its capacity, a NUL after the loaded bytes, so a
// text shown straight from it ends there at the latest.

#pragma once

#include "players/player.h"

#include <cstdint>

constexpr uint8_t ITEM_SEP = '~';
constexpr uint8_t SECTION_MARK = '|';
constexpr uint8_t TYPED_ANSWER = 99; // answer1 of a question typed in

constexpr int QUESTION_FILES = 37;   // 0-16 National, 17-36 International
constexpr int NATIONAL_FILES = 17;
constexpr int MAX_QUESTIONS = 60;    // a quiz's order table
constexpr int MAX_ITEMS = 255;       // item numbers are bytes
constexpr int INDEX_RECORD = 5;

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

// Buffers for texts copied out of the files, terminating NUL included.
enum TEXT_BUFFER
{
    TEXT_SIZE = 240,       // questions, answers, keywords, remarks, steps
    INVITATION_SIZE = 204,
    TIP_SIZE = 120,
    APPOINTMENT_SIZE = 60
};

// A loaded data file: the buffer and how many bytes the last load gave.
struct DATA_FILE
{
    uint8_t *bytes; // capacity + 1 bytes
    uint16_t capacity;
    int16_t count;  // bytes loaded, 0 when nothing is
};

extern DATA_FILE remarks_file;        // et.das
extern DATA_FILE question_text_file;  // et%d.qas
extern DATA_FILE question_index_file; // et%d.qax
extern DATA_FILE career_text_file;    // id%d.qas
extern DATA_FILE boss_index_file;     // id%d.qax
extern DATA_FILE appointment_file;    // car%d.ap

// Questions in each question file, by file number.
extern const uint8_t question_counts[QUESTION_FILES];

// The question file of each month's quiz, by career and month.
extern const uint8_t month_files[CAREERS][MONTHS];

// The first index record of question file f within its group's index.
int base(int f);

// Items of the appointment file: month m's appointment is m + 1, career
// step s's text s + 12, and months 3-9 have an invitation at m + 16 and its
// keyword at m + 24.
enum APPOINTMENT_ITEM
{
    APPOINTMENT_ITEM = 1,
    STEP_ITEM = 12,
    INVITATION_ITEM = 16,
    INVITATION_KEYWORD_ITEM = 24,
    FIRST_INVITATION_MONTH = 3,
    LAST_INVITATION_MONTH = 9
};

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

// The position just after the n-th separator at or after pos, or the end
// of the loaded bytes when there are fewer.
int skip_items(const DATA_FILE &f, uint8_t separator, int pos, int n);

// Index record r of an index file; a record past its loaded bytes reads
// as zeros.
void read_record(const DATA_FILE &f, int r, uint8_t record[INDEX_RECORD]);

// The text of item n of a file (the end of its bytes when it has none).
const char *item_text(const DATA_FILE &f, int n);

// The text of an item an index record names. Item 0, the title, is never
// shown: a record of zeros, such as one past the end of a short index,
// names only empty texts.
const char *indexed_item(const DATA_FILE &f, int n);

// Copies an item's text up to its '~' or NUL into dest (size bytes), cut to
// fit, NUL-terminated.
void copy_item(char *dest, int size, const char *text);

// Expands the packed spaces of a copied text in place; the result is cut
// to fit a buffer of TEXT_SIZE bytes.
void unpack_text(char *text);

// Remark n: item n of the remarks. Announcement n: n items past the first
// '|'.
const char *remark(int n);
const char *announcement(int n);
