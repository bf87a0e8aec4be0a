// items.h -- the items of the data files, and the question files' sizes.
//
// Every file is a run of bytes cut into items by '~': item n is the text
// after the n-th '~', up to the next one (item 0, before the first, is a
// title and never shown). Texts end at the next '~' or NUL and may hold
// '\n'. In the question texts et%d.qas only, a byte with bit 7 set is a
// packed space: a space and then the byte's low 7 bits.
//
// Nothing here loads or shows anything: the game's loaders (data.h) and
// the content compiler both find their items with these.

#pragma once

#include <cstdint>

constexpr uint8_t ITEM_SEP = '~';
constexpr uint8_t SECTION_MARK = '|';
constexpr uint8_t TYPED_ANSWER = 99; // answer1 of a question typed in
// A typed answer holds this many characters, so no keyword is longer.
constexpr int TYPED_MAX = 25;

constexpr int QUESTION_FILES = 37; // 0-16 National, 17-36 International
constexpr int NATIONAL_FILES = 17;
constexpr int MAX_QUESTIONS = 60; // a quiz's order table
constexpr int MAX_ITEMS = 255;    // item numbers are bytes
constexpr int INDEX_RECORD = 5;

// Buffers for texts copied out of the files, terminating NUL included.
enum TEXT_BUFFER
{
    TEXT_SIZE = 240, // questions, answers, keywords, remarks, steps
    INVITATION_SIZE = 204,
    TIP_SIZE = 120,
    APPOINTMENT_SIZE = 60
};

// Items of the appointment file car%d.ap: month m's appointment is m + 1,
// career step s's text s + 12, and months 3-9 have an invitation at m + 16
// and its keyword at m + 24. Items 18 and 26 are never read.
enum APPOINTMENT_ITEM
{
    APPOINTMENT_ITEM = 1,
    STEP_ITEM = 12,
    CAREER_STEPS = 5,
    INVITATION_ITEM = 16,
    INVITATION_KEYWORD_ITEM = 24,
    FIRST_INVITATION_MONTH = 3,
    LAST_INVITATION_MONTH = 9,
    APPOINTMENT_ITEMS = INVITATION_KEYWORD_ITEM + LAST_INVITATION_MONTH
};

// Items of the remarks file et.das. It begins with its '|', so remark n and
// announcement n are one item: the figure's remarks, each kind a run of
// items from which one is picked at random, and then the announcements.
enum REMARK_ITEM
{
    WRONG_REMARK = 1, // after a wrong answer
    WRONG_REMARKS = 5,
    RIGHT_REMARK = WRONG_REMARK + WRONG_REMARKS, // after a right answer
    RIGHT_REMARKS = 5,
    ALMOST_REMARK = RIGHT_REMARK + RIGHT_REMARKS, // 2 points short of a step
    ALMOST_REMARKS = 3,
    STREAK_REMARK = ALMOST_REMARK + ALMOST_REMARKS, // 3 wrong in a row
    STREAK_REMARKS = 3,
    // A typed answer wrong again in Practice's repeat pass: the second
    // streak remark.
    REPEAT_WRONG_REMARK = STREAK_REMARK + 1,
    TIP_ANNOUNCEMENT = STREAK_REMARK + STREAK_REMARKS, // before a tip
    BOSS_WRONG_ANNOUNCEMENT, // after a wrong answer to the boss
    BOSS_ANNOUNCEMENT,       // before a boss question
    INVITATION_ANNOUNCEMENT, // before the written invitation
    REMARK_ITEMS = INVITATION_ANNOUNCEMENT
};

// A loaded data file: the buffer and how many bytes the last load gave.
struct DATA_FILE
{
    uint8_t *bytes; // capacity + 1 bytes
    uint16_t capacity;
    int16_t count; // bytes loaded, 0 when nothing is
};

// Questions in each question file, by file number.
extern const uint8_t question_counts[QUESTION_FILES];

// The number of the index record of question file f's first question in
// its group's index file (et0.qax for files 0-16, et1.qax for 17-36): the
// records of the files before it in the group come first.
int first_index_record(int f);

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
