// data.cpp -- loading the data files and finding, copying and unpacking
// their items.

#include "questions/data.h"
#include "game/game.h"
#include "support/support.h"

#include <cstdio>

// The buffers are static, so the start-up has nothing to obtain for them.
static uint8_t remarks_bytes[REMARKS_CAPACITY + 1];
static uint8_t question_text_bytes[QUESTION_TEXT_CAPACITY + 1];
static uint8_t question_index_bytes[QUESTION_INDEX_CAPACITY + 1];
static uint8_t career_text_bytes[CAREER_TEXT_CAPACITY + 1];
static uint8_t boss_index_bytes[BOSS_INDEX_CAPACITY + 1];
static uint8_t appointment_bytes[APPOINTMENT_CAPACITY + 1];

DATA_FILE remarks_file = {remarks_bytes, REMARKS_CAPACITY, 0};
DATA_FILE question_text_file = {question_text_bytes, QUESTION_TEXT_CAPACITY,
                                0};
DATA_FILE question_index_file = {question_index_bytes,
                                 QUESTION_INDEX_CAPACITY, 0};
DATA_FILE career_text_file = {career_text_bytes, CAREER_TEXT_CAPACITY, 0};
DATA_FILE boss_index_file = {boss_index_bytes, BOSS_INDEX_CAPACITY, 0};
DATA_FILE appointment_file = {appointment_bytes, APPOINTMENT_CAPACITY, 0};

const uint8_t question_counts[QUESTION_FILES] = {
    20, 15, 15, 21, 22, 22, 27, 15, 20, 18, 28, 13, 31, 21, 21, 13, 16,
    52, 11, 14, 16, 35, 11, 23, 21, 23, 25, 16, 18, 30, 29, 18, 15, 16,
    24, 14, 13,
};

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

int base(int f)
{
    int first = f < NATIONAL_FILES ? 0 : NATIONAL_FILES;
    int records = 0;
    for (int g = first; g < f; g++)
    {
        records += question_counts[g];
    }
    return records;
}

// Loads a file into f, ending its bytes with a NUL; the count or -1.
static int load_into(const char *name, DATA_FILE &f)
{
    int count = load_file(name, f.bytes, f.capacity);
    f.count = (int16_t)(count > 0 ? count : 0);
    f.bytes[f.count] = 0;
    return count;
}

int load_data(const char *name, DATA_FILE &f, int exact)
{
    int count = load_into(name, f);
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

int skip_items(const DATA_FILE &f, uint8_t separator, int pos, int n)
{
    for (int i = 0; i < n; i++)
    {
        while (pos < f.count && f.bytes[pos] != separator)
        {
            pos++;
        }
        if (pos >= f.count)
        {
            return f.count;
        }
        pos++;
    }
    return pos;
}

void read_record(const DATA_FILE &f, int r, uint8_t record[INDEX_RECORD])
{
    for (int i = 0; i < INDEX_RECORD; i++)
    {
        int at = INDEX_RECORD * r + i;
        record[i] = at < f.count ? f.bytes[at] : 0;
    }
}

const char *item_text(const DATA_FILE &f, int n)
{
    return (const char *)f.bytes + skip_items(f, ITEM_SEP, 0, n);
}

const char *indexed_item(const DATA_FILE &f, int n)
{
    // Item 0, the file's title, is never shown: it reads as empty, like an
    // item the file does not reach.
    return n < 1 ? (const char *)f.bytes + f.count : item_text(f, n);
}

void copy_item(char *dest, int size, const char *text)
{
    int i = 0;
    while (i < size - 1 && text[i] != 0 && text[i] != (char)ITEM_SEP)
    {
        dest[i] = text[i];
        i++;
    }
    dest[i] = 0;
}

void unpack_text(char *text)
{
    char scratch[TEXT_SIZE];
    copy_item(scratch, sizeof scratch, text);
    int out = 0;
    for (int i = 0; scratch[i] && out < TEXT_SIZE - 1; i++)
    {
        uint8_t b = (uint8_t)scratch[i];
        if (b & 0x80)
        {
            text[out++] = ' ';
            if (out == TEXT_SIZE - 1)
            {
                break;
            }
            b &= 0x7F;
        }
        text[out++] = (char)b;
    }
    text[out] = 0;
}

const char *remark(int n)
{
    return item_text(remarks_file, n);
}

const char *announcement(int n)
{
    int pos = skip_items(remarks_file, SECTION_MARK, 0, 1);
    return (const char *)remarks_file.bytes +
           skip_items(remarks_file, ITEM_SEP, pos, n);
}
