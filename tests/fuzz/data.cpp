// data.cpp -- fuzzes the data files: an input loaded as each kind of data
// file by its loader, its items looked up, copied, unpacked and shown in
// the boxes that show them.
#include "fuzz/fuzz.h"

#include "game/game.h"
#include "game/play.h"
#include "platform/platform.h"
#include "players/player.h"
#include "questions/appointments.h"
#include "questions/data.h"
#include "screen/wnd.h"

#include <cstring>
#include <vector>

// A text the look-ups give lies within the loaded bytes.
static void check_within(const DATA_FILE &f, const char *text)
{
    FUZZ_CHECK(text >= (const char *)f.bytes &&
               text <= (const char *)f.bytes + f.count);
}

// Copies a text into a buffer of size bytes, and checks it fits and ends
// at the item's end.
static void check_copy(const char *text, int size)
{
    char buffer[TEXT_SIZE + 1];
    memset(buffer, 0x55, sizeof buffer);
    copy_item(buffer, size, text);
    size_t length = strnlen(buffer, (size_t)size);
    FUZZ_CHECK(length < (size_t)size);
    FUZZ_CHECK(memchr(buffer, ITEM_SEP, length) == nullptr);
    FUZZ_CHECK(buffer[size] == 0x55);
}

// The file holds the input's bytes as far as its capacity.
static void check_file(const DATA_FILE &f, size_t size)
{
    FUZZ_CHECK(f.count == (int)(size < f.capacity ? size : f.capacity));
    FUZZ_CHECK(f.bytes[f.count] == 0);
    // The first items, the last ones the file has, and item numbers
    // past them.
    int items = 0;
    for (int i = 0; i < f.count; i++)
    {
        items += f.bytes[i] == ITEM_SEP;
    }
    std::vector<int> numbers = {items - 1, items, items + 1, MAX_ITEMS,
                                MAX_ITEMS + 1};
    for (int n = 0; n < 12; n++)
    {
        numbers.push_back(n);
    }
    for (int n : numbers)
    {
        if (n < 0)
        {
            continue;
        }
        const char *text = item_text(f, n);
        check_within(f, text);
        const char *shown = indexed_item(f, n);
        check_within(f, shown);
        FUZZ_CHECK(n > 0 || *shown == 0);
        for (int size : {(int)TEXT_SIZE, (int)INVITATION_SIZE, (int)TIP_SIZE,
                         (int)APPOINTMENT_SIZE})
        {
            check_copy(text, size);
        }
        char unpacked[TEXT_SIZE];
        copy_item(unpacked, TEXT_SIZE, text);
        unpack_text(unpacked);
        FUZZ_CHECK(strnlen(unpacked, TEXT_SIZE) < TEXT_SIZE);
    }
    for (int pos : {0, f.count / 2, (int)f.count})
    {
        for (int n : {0, 1, 7, MAX_ITEMS})
        {
            for (uint8_t separator : {ITEM_SEP, SECTION_MARK})
            {
                int at = skip_items(f, separator, pos, n);
                FUZZ_CHECK(at >= pos && at <= f.count);
            }
        }
    }
    uint8_t record[INDEX_RECORD];
    for (int r = 0; r <= f.count / INDEX_RECORD + 1; r++)
    {
        read_record(f, r, record);
        for (int i = 0; i < INDEX_RECORD; i++)
        {
            int at = INDEX_RECORD * r + i;
            FUZZ_CHECK(record[i] == (at < f.count ? f.bytes[at] : 0));
        }
    }
}

// Shows the items of a file in the boxes of the game screen, each as the
// game shows its kind of text, and closes them again.
static void show_items(const DATA_FILE &f, int packed)
{
    for (int n = 0; n < 4; n++)
    {
        char text[TEXT_SIZE];
        copy_item(text, sizeof text, indexed_item(f, n));
        if (packed)
        {
            unpack_text(text);
        }
        // What the boxes cover comes back when they close.
        std::vector<uint8_t> before(plat_frame(),
                                    plat_frame() + PLAT_FRAME_SIZE);
        show_question(text, n & 1 ? QUESTION_NARROW : QUESTION_WIDE);
        // The boss answers are shown straight from the file.
        answer_list[0] = indexed_item(f, n + 1);
        answer_list[1] = text;
        answer_list[2] = indexed_item(f, n + 2);
        for (int a = 1; a <= 3; a++)
        {
            show_answer(a);
        }
        close_boxes();
        FUZZ_CHECK(memcmp(before.data(), plat_frame(), PLAT_FRAME_SIZE) == 0);
        show_message(text);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_machine(0);
    FUZZ_PART all = {data, size};
    for (const char *name :
         {"et.das", "et5.qas", "et0.qax", "id2.qas", "id2.qax", "car2.ap"})
    {
        fuzz_write(name, all);
    }
    // An empty file is no file; a failed load waits for a key and stops
    // the game.
    int some = size > 0;
    int loaded = load_question_text(5);
    FUZZ_CHECK(loaded == (some ? question_text_file.count : -1));
    check_file(question_text_file, size);
    show_items(question_text_file, 1);

    game_state = GAME_RUNNING;
    FUZZ_CHECK(load_question_index(0) == (some ? 1 : -1));
    check_file(question_index_file, size);

    game_state = GAME_RUNNING;
    FUZZ_CHECK(load_career_questions(2) == (some ? 1 : -1));
    check_file(career_text_file, size);
    if (some)
    {
        check_file(boss_index_file, size);
    }
    show_items(career_text_file, 0);
    for (int k : {0, 7})
    {
        show_tip(k);
    }

    game_state = GAME_RUNNING;
    load_appointments(2);
    check_file(appointment_file, size);
    show_items(appointment_file, 0);
    // The appointments pages of the first and the last month, left with
    // Return.
    for (int m : {0, MONTHS - 1})
    {
        player.month = (int16_t)m;
        fuzz_keys(FUZZ_PART{(const uint8_t *)"\r", 1});
        show_appointments();
    }

    load_remarks();
    check_file(remarks_file, size);
    for (int n = 0; n <= 22; n++)
    {
        check_within(remarks_file, remark(n));
        check_within(remarks_file, announcement(n));
    }
    // The remarks and announcements the game shows.
    for (int n : {1, 16, 17, 20})
    {
        show_announcement(announcement(n));
        char text[TEXT_SIZE];
        copy_item(text, sizeof text, remark(n));
        show_message(text);
    }
    close_boxes();
    return 0;
}
