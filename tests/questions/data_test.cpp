// data_test.cpp -- loading the data files and finding, copying and
// unpacking their items.
#include "common/fixture.h"

#include "game/game.h"
#include "questions/data.h"

#include <cstring>

// Writes small data files into the test folder, loads them through the game's loaders and looks up
// their items by number. Items are divided by '~' and counted from 0, so the text before the first
// '~' is item 0. Loads fill shared buffers and may change game_state, so a later load in a test
// can meet what an earlier one left. Where a failed load stops to show an error screen, the test
// queues a key beforehand to answer it.
struct DataTest : MACHINE
{
    void put(const char *name, const std::string &bytes)
    {
        write_file(dir + "/" + name,
                   std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
};

TEST(FirstIndexRecord, RecordsFollowTheCountsOfTheGroup)
{
    // File 16 starts at record 322 and has 16 questions, so its group ends at 338; file 17 opens
    // the next group and counts from 0 again.
    EXPECT_EQ(first_index_record(0), 0);
    EXPECT_EQ(first_index_record(16), 322);
    EXPECT_EQ(first_index_record(16) + question_counts[16], 338);
    EXPECT_EQ(first_index_record(17), 0);
    EXPECT_EQ(first_index_record(36), 411);
    EXPECT_EQ(first_index_record(36) + question_counts[36], 424);
}

TEST_F(DataTest, ItemsAreFoundWithinTheLoadedBytes)
{
    put("et.das", "|~one~two\nlines~three~");
    load_remarks();
    // The 22 bytes end with a '~', so item 4 would start at offset 22, the end of the data.
    EXPECT_EQ(remarks_file.count, 22);
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, remark(2));
    EXPECT_STREQ(text, "two\nlines");
    // The file begins with the mark: remark n and announcement n agree.
    EXPECT_STREQ(remark(3), announcement(3));
    // Past the last separator the text is empty, not stale bytes.
    EXPECT_STREQ(remark(4), "");
    EXPECT_STREQ(remark(40), "");
    // The skip stops at the byte count, however many items are still to go.
    EXPECT_EQ(skip_items(remarks_file, ITEM_SEP, 0, 40), 22);
}

TEST_F(DataTest, AnnouncementsStartAfterTheSectionMark)
{
    // Announcements count from the '|' as their item 0, which makes a2 number 2; remarks count
    // from the start of the file.
    put("et.das", "~r1~r2~|~a1~a2~");
    load_remarks();
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, announcement(2));
    EXPECT_STREQ(text, "a2");
    copy_item(text, sizeof text, remark(2));
    EXPECT_STREQ(text, "r2");
}

TEST(CopyItem, StopsAtTheSeparatorOrNulAndFits)
{
    // Six bytes hold five characters and the closing NUL.
    char text[6];
    copy_item(text, sizeof text, "abc~def");
    EXPECT_STREQ(text, "abc");
    copy_item(text, sizeof text, "abcdefghij");
    EXPECT_STREQ(text, "abcde");
}

struct UNPACK_CASE
{
    const char *name;
    const char *packed;
    const char *text;
};

// A byte with the high bit set stands for a space followed by its low seven bits: 0xE1 is 0x61 +
// 0x80, giving a space and 'a'.
static const UNPACK_CASE UNPACK_CASES[] = {
    {"space and a letter", "Say\xE1 word", "Say a word"},
    {"two spaces", "x\xA0y", "x  y"},
    {"a space and a line break", "end\x8Anext", "end \nnext"},
    {"ends at the separator", "\xE1~b", " a"},
    {"plain text is unchanged", "Hello.", "Hello."},
};

TEST(UnpackText, ExpandsPackedSpaces)
{
    for (const UNPACK_CASE &c : UNPACK_CASES)
    {
        SCOPED_TRACE(c.name);
        char text[TEXT_SIZE];
        snprintf(text, sizeof text, "%s", c.packed);
        unpack_text(text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(UnpackText, IsCutToItsBuffer)
{
    char text[TEXT_SIZE];
    // Unpacked in place, the 200 bytes would grow to 400 characters, more than the buffer holds.
    memset(text, 0xE1, 200);
    text[200] = 0;
    unpack_text(text);
    EXPECT_EQ(strlen(text), (size_t)TEXT_SIZE - 1);
}

TEST_F(DataTest, OtherFilesAreShownAsStored)
{
    put("car2.ap", "t~Lunch\xE1t one~");
    load_appointments(2);
    // Byte 5, just after "Lunch", is still packed: this loader leaves unpacking undone.
    EXPECT_EQ(item_text(appointment_file, 1)[5], '\xE1');
}

TEST_F(DataTest, QuestionTextIsReadUpToItsCapacity)
{
    // One byte too many is cut off without an error, and an exact fit gives the same count.
    put("et3.qas", std::string(QUESTION_TEXT_CAPACITY + 1, 'x'));
    EXPECT_EQ(load_question_text(3), QUESTION_TEXT_CAPACITY);
    put("et3.qas", std::string(QUESTION_TEXT_CAPACITY, 'y'));
    EXPECT_EQ(load_question_text(3), QUESTION_TEXT_CAPACITY);
    EXPECT_EQ(game_state, GAME_RUNNING);
}

struct FAIL_CASE
{
    const char *name;
    const char *file; // written empty, or null for none
    int (*load)();
};

// The order matters, as the cases share one folder: et5.qas must still be absent in the first
// case, and the second creates it.
static const FAIL_CASE FAIL_CASES[] = {
    {"missing question text", nullptr,
     [] {
         return load_question_text(5);
     }},
    {"empty question text", "et5.qas",
     [] {
         return load_question_text(5);
     }},
    {"empty index", "et1.qax",
     [] {
         return load_question_index(1);
     }},
    {"missing career texts", nullptr,
     [] {
         return load_career_questions(4);
     }},
};

TEST_F(DataTest, FailedLoadIsAFileError)
{
    for (const FAIL_CASE &c : FAIL_CASES)
    {
        SCOPED_TRACE(c.name);
        asked_screens.clear();
        // The case before left GAME_FILE_ERROR here.
        game_state = GAME_RUNNING;
        if (c.file)
        {
            put(c.file, "");
        }
        keys({' '});
        EXPECT_EQ(c.load(), -1);
        EXPECT_EQ(game_state, GAME_FILE_ERROR);
        ASSERT_EQ(asked_screens.size(), 1u);
        // The wording is the same whichever file failed.
        EXPECT_EQ(asked_screens[0][23].substr(0, 25),
                  "ERROR IN FILE ET0 READING");
    }
}

TEST_F(DataTest, ExactLoadRefusesAShortFile)
{
    uint8_t bytes[8];
    DATA_FILE f = {bytes, 7, 0};
    put("plr1.toe", "123456");
    keys({' '});
    // With 1 as last argument, 6 bytes fail against a size of 7, while 8 bytes load as 7.
    EXPECT_EQ(load_data("plr1.toe", f, 1), -1);
    put("plr1.toe", "12345678");
    EXPECT_EQ(load_data("plr1.toe", f, 1), 7);
}

TEST_F(DataTest, CareerIndexLoadsOnlyAfterItsTexts)
{
    put("id4.qax", "12345");
    keys({' '});
    EXPECT_EQ(load_career_questions(4), -1);
    // The index file exists, yet stays unloaded because its texts failed first.
    EXPECT_EQ(boss_index_file.count, 0);
    put("id4.qas", "t~tip~");
    EXPECT_EQ(load_career_questions(4), 1);
    EXPECT_EQ(boss_index_file.count, 5);
}

TEST_F(DataTest, MissingOptionalFilesOnlyTellTheMessageLine)
{
    // An empty appointment file gets the same message as a missing one.
    put("car1.ap", "");
    load_appointments(1);
    EXPECT_EQ(screen_row(23).substr(0, 20), "no appointment file ");
    EXPECT_STREQ(item_text(appointment_file, 3), "");
    load_remarks();
    EXPECT_EQ(screen_row(23).substr(0, 12), "no das file ");
    EXPECT_STREQ(remark(1), "");
    EXPECT_EQ(game_state, GAME_RUNNING);
}

TEST_F(DataTest, LastTextWithoutItsSeparatorEndsWithTheBytes)
{
    // A longer file first, so that the buffer holds stale bytes after the
    // short one.
    put("et2.qas", "title~first~second~" + std::string(100, 'z') + "~");
    load_question_text(2);
    put("et2.qas", "title~first~sec");
    // The 15 bytes end inside "sec"; the old buffer went on with "ond~", so reading past the count
    // would give "second".
    EXPECT_EQ(load_question_text(2), 15);
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, item_text(question_text_file, 2));
    EXPECT_STREQ(text, "sec");
    EXPECT_STREQ(item_text(question_text_file, 3), "");
}
