// The count of renames and deletes by which a host that copies the run
// folder elsewhere knows its files have changed: a save moves it, a
// failed call does not.

#include "common/fixture.h"

#include "platform/dos_files.h"
#include "platform/platform.h"
#include "players/player.h"

using DosFilesTest = MACHINE;

TEST_F(DosFilesTest, ChangesCountRenamesAndDeletesThatHappen)
{
    unsigned start = dos_files_changes();
    int h = plat_file_create("a.tmp");
    ASSERT_GE(h, 0);
    ASSERT_EQ(plat_file_write(h, "x", 1), 1);
    plat_file_close(h);
    EXPECT_EQ(dos_files_changes(), start) << "a write alone";
    ASSERT_EQ(plat_file_rename("a.tmp", "a.dat"), 0);
    EXPECT_EQ(dos_files_changes(), start + 1);
    EXPECT_LT(plat_file_rename("gone.tmp", "b.dat"), 0);
    EXPECT_LT(plat_file_delete("gone.dat"), 0);
    EXPECT_EQ(dos_files_changes(), start + 1) << "failed calls";
    ASSERT_EQ(plat_file_delete("a.dat"), 0);
    EXPECT_EQ(dos_files_changes(), start + 2);
}

TEST_F(DosFilesTest, SavingAPlayerMovesTheCount)
{
    unsigned start = dos_files_changes();
    player_slot = 1;
    ASSERT_GE(write_player(), 0);
    EXPECT_GT(dos_files_changes(), start);
}
