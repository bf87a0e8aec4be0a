// data.cpp -- loading the data files, and the remarks among their items.

#include "questions/data.h"
#include "game/game.h"
#include "support/load_file.h"

#include <cstdio>
#include <cstring>

// The buffers are static, so the start-up has nothing to obtain for them.
static uint8_t remarks_bytes[REMARKS_CAPACITY + 1];
static uint8_t question_text_bytes[QUESTION_TEXT_CAPACITY + 1];
static uint8_t question_index_bytes[QUESTION_INDEX_CAPACITY + 1];
static uint8_t career_text_bytes[CAREER_TEXT_CAPACITY + 1];
static uint8_t boss_index_bytes[BOSS_INDEX_CAPACITY + 1];
static uint8_t appointment_bytes[APPOINTMENT_CAPACITY + 1];

// The capacity leaves out the byte for the NUL: a load that fills all 422 bytes puts its NUL at
// bytes[422], the last of the array.
DATA_FILE remarks_file = {remarks_bytes, REMARKS_CAPACITY, 0};
DATA_FILE question_text_file = {question_text_bytes, QUESTION_TEXT_CAPACITY, 0};
DATA_FILE question_index_file = {question_index_bytes, QUESTION_INDEX_CAPACITY,
                                 0};
DATA_FILE career_text_file = {career_text_bytes, CAREER_TEXT_CAPACITY, 0};
DATA_FILE boss_index_file = {boss_index_bytes, BOSS_INDEX_CAPACITY, 0};
DATA_FILE appointment_file = {appointment_bytes, APPOINTMENT_CAPACITY, 0};

// The first four rows use files 0-16 and the last four 17-36, the same split choose_career makes
// at career 3. A file may come twice in a row: career 0 has file 15 in months 0 and 6.
const uint8_t month_files[CAREERS][MONTHS] = {
    {15, 0, 5, 12, 10, 9, 15, 4, 11, 8, 2, 13},
    {12, 0, 6, 1, 4, 16, 10, 2, 5, 9, 14, 8},
    {0, 12, 6, 4, 7, 3, 5, 1, 10, 13, 16, 14},
    {1, 2, 6, 7, 12, 15, 10, 16, 13, 3, 11, 14},
    {17, 21, 26, 30, 31, 34, 29, 26, 17, 29, 30, 31},
    {17, 25, 23, 24, 28, 33, 19, 23, 28, 36, 24, 25},
    {17, 27, 32, 34, 25, 33, 19, 35, 22, 17, 27, 35},
    {17, 29, 31, 18, 23, 24, 33, 36, 25, 20, 32, 20},
};

void unload_data()
{
    DATA_FILE *const FILES[6] = {&remarks_file,        &question_text_file,
                                 &question_index_file, &career_text_file,
                                 &boss_index_file,     &appointment_file};
    for (DATA_FILE *f : FILES)
    {
        // Clears the NUL's byte too. With count 0, a lookup ends at bytes[0] and gives an empty
        // text.
        memset(f->bytes, 0, f->capacity + 1);
        f->count = 0;
    }
}

// Loads a file into f, ending its bytes with a NUL; the count or -1.
static int load_into(const char *name, DATA_FILE &f)
{
    int count = load_file(name, f.bytes, f.capacity);
    // A failed load counts as 0 bytes, so the file reads as empty and not as its former contents.
    // The raw result is still returned, which lets callers tell failure from an empty file.
    f.count = (int16_t)(count > 0 ? count : 0);
    f.bytes[f.count] = 0;
    return count;
}

int load_data(const char *name, DATA_FILE &f, int exact)
{
    int count = load_into(name, f);
    // Without exact a short file passes, even one of 0 bytes; with it, one byte under the capacity
    // is a failure.
    if (count < 0 || (exact && count < f.capacity))
    {
        file_error();
        return -1;
    }
    return count;
}

int load_question_text(int file)
{
    char name[16];
    snprintf(name, sizeof name, "et%d.qas", file);
    int count = load_data(name, question_text_file, 0);
    if (count < 0)
    {
        show_message("DISK ERROR!");
        return -1;
    }
    return count;
}

// run_quiz loads only the question texts, so the index of the right group has to be in place
// before it starts.
int load_question_index(int group)
{
    char name[16];
    snprintf(name, sizeof name, "et%d.qax", group);
    return load_data(name, question_index_file, 0) < 0 ? -1 : 1;
}

int load_career_questions(int career)
{
    char name[16];
    snprintf(name, sizeof name, "id%d.qas", career);
    // If the texts fail, the index is not tried and boss_index_file keeps what it held.
    if (load_data(name, career_text_file, 0) < 0)
    {
        return -1;
    }
    snprintf(name, sizeof name, "id%d.qax", career);
    return load_data(name, boss_index_file, 0) < 0 ? -1 : 1;
}

void load_appointments(int career)
{
    char name[16];
    snprintf(name, sizeof name, "car%d.ap", career);
    // Uses load_into and not load_data, so a failure does not call file_error; the appointments
    // then read as empty texts.
    if (load_into(name, appointment_file) < 0)
    {
        show_message("no appointment file");
    }
}

void load_remarks()
{
    if (load_into("et.das", remarks_file) < 0)
    {
        show_message("no das file");
    }
}

const char *remark(int n)
{
    return item_text(remarks_file, n);
}

const char *announcement(int n)
{
    // Counting starts after the mark: with '|' at byte 0, pos is 1. Without a mark, pos is the end
    // of the bytes and the result is an empty text.
    int pos = skip_items(remarks_file, SECTION_MARK, 0, 1);
    return (const char *)remarks_file.bytes +
           skip_items(remarks_file, ITEM_SEP, pos, n);
}
