// player.cpp -- the player record's layout and writing its file.

#include "players/player.h"
#include "game/game.h"
#include "platform/platform.h"
#include "screen/kbd.h"
#include "support/load_file.h"

#include <cstdio>
#include <cstring>

PLAYER player;
int16_t player_slot = 1;

// Offsets of the sixteen numbers of the record, in field order.
enum PLAYER_OFFSET
{
    OFF_NAME = 0,
    OFF_NUMBERS = 17,
    OFF_ANSWERED = 49
};
static_assert(OFF_ANSWERED + ANSWERED_SIZE == PLAYER_SIZE);

static int16_t *number_field(PLAYER &p, int i)
{
    int16_t *const FIELDS[16] = {
        &p.monitor,  &p.resumable,   &p.mode,        &p.country,
        &p.category, &p.abroad,      &p.career,      &p.steps,
        &p.month,    &p.career_copy, &p.tips_shown,  &p.boss_passed,
        &p.sound,    &p.score,       &p.asked_total, &p.correct_total,
    };
    return FIELDS[i];
}

void player_pack(const PLAYER &p, uint8_t image[PLAYER_SIZE])
{
    PLAYER q = p; // number_field hands out pointers into a record
    memcpy(image + OFF_NAME, p.name, PLAYER_NAME_SIZE);
    for (int i = 0; i < 16; i++)
    {
        uint16_t v = (uint16_t)*number_field(q, i);
        image[OFF_NUMBERS + 2 * i] = (uint8_t)v;
        image[OFF_NUMBERS + 2 * i + 1] = (uint8_t)(v >> 8);
    }
    memcpy(image + OFF_ANSWERED, p.answered, ANSWERED_SIZE);
}

void player_unpack(const uint8_t image[PLAYER_SIZE], PLAYER &p)
{
    memcpy(p.name, image + OFF_NAME, PLAYER_NAME_SIZE);
    for (int i = 0; i < 16; i++)
    {
        *number_field(p, i) = (int16_t)(image[OFF_NUMBERS + 2 * i] |
                                        image[OFF_NUMBERS + 2 * i + 1] << 8);
    }
    memcpy(p.answered, image + OFF_ANSWERED, ANSWERED_SIZE);
}

void player_file_name(int slot, char *name, int size)
{
    snprintf(name, size, "plr%d.toe", slot);
}

int is_player_file(const char *name)
{
    for (int slot = 1; slot <= 4; slot++)
    {
        char own[16];
        player_file_name(slot, own, sizeof own);
        if (strcmp(name, own) == 0)
        {
            return 1;
        }
    }
    return 0;
}

// A value out of its range takes first.
static void keep_in(int16_t &v, int first, int last)
{
    if (v < first || v > last)
    {
        v = (int16_t)first;
    }
}

static int in_range(int v, int first, int last)
{
    return v >= first && v <= last;
}

void player_check(PLAYER &p)
{
    // A name without its zero byte is cut to 16 characters.
    if (!memchr(p.name, 0, PLAYER_NAME_SIZE))
    {
        p.name[PLAYER_NAME_SIZE - 1] = 0;
    }
    // The choices index menus and tables, so each stays in its range.
    keep_in(p.monitor, 0, 1);
    keep_in(p.mode, 0, 1);
    keep_in(p.abroad, 0, 1);
    keep_in(p.sound, 0, 1);
    keep_in(p.country, 0, 19);
    keep_in(p.category, 0, 16);
    // A game that could not have come about is not offered for resuming;
    // a new game sets the progress afresh.
    if (!in_range(p.career, 0, CAREERS - 1) ||
        !in_range(p.career_copy, 0, CAREERS - 1) ||
        !in_range(p.month, 0, MONTHS) || !in_range(p.steps, 0, 4) ||
        !in_range(p.tips_shown, 0, 8) || !in_range(p.boss_passed, 0, 8))
    {
        p.resumable = 0;
    }
    keep_in(p.resumable, 0, 1);
    keep_in(p.career, 0, CAREERS - 1);
    keep_in(p.career_copy, 0, CAREERS - 1);
    keep_in(p.month, 0, MONTHS);
    keep_in(p.steps, 0, 5);
    keep_in(p.tips_shown, 0, 8);
    keep_in(p.boss_passed, 0, 8);
}

int read_player()
{
    char name[16];
    player_file_name(player_slot, name, sizeof name);
    uint8_t image[PLAYER_SIZE];
    // A whole record is wanted; less is the file error of the data files.
    if (load_file(name, image, PLAYER_SIZE) < PLAYER_SIZE)
    {
        file_error();
        return -1;
    }
    player_unpack(image, player);
    player_check(player);
    return 1;
}

int player_is_new;
const char SLOT_TAKEN_MESSAGE[] = "Another game took that slot.";

// Writes the record to a new file and puts it in place of the old one
// only once all of it is on the disk, so a failed write leaves the old
// record as it was. The new file has a name of its own, made afresh for
// each save, so two games saving one slot at once never write into each
// other's file; it is renamed while still open, so that no other game
// takes it for one left by a crash. A new player's file takes no file's
// place: another game may have made one in the slot since the roster was
// read. 1; 0 when that slot is taken; -1 with the message shown unless
// quiet.
static int save_record(int quiet)
{
    char name[16];
    player_file_name(player_slot, name, sizeof name);
    uint8_t image[PLAYER_SIZE];
    player_pack(player, image);
    char stem[16];
    snprintf(stem, sizeof stem, "plr%d.", player_slot);
    char temp[16];
    int handle = plat_file_create_unique(stem, temp);
    if (handle < 0)
    {
        if (!quiet)
        {
            show_message("Unable to Create Player file");
        }
        return -1;
    }
    int written = plat_file_write(handle, image, PLAYER_SIZE);
    int committed = plat_file_commit(handle);
    int placed = -1;
    if (written == PLAYER_SIZE && committed > 0)
    {
        placed = player_is_new ? plat_file_rename_new(temp, name)
                               : plat_file_rename(temp, name);
    }
    plat_file_close(handle);
    if (placed == 0)
    {
        player_is_new = 0;
        return 1;
    }
    plat_file_delete(temp);
    if (placed == FILE_EXISTS)
    {
        if (!quiet)
        {
            show_message(SLOT_TAKEN_MESSAGE);
        }
        return 0;
    }
    if (!quiet)
    {
        show_message("Unable to Write Player file");
    }
    return -1;
}

int write_player()
{
    int saved;
    while ((saved = save_record(0)) < 0)
    {
        if (kbd_get() == KEY_ESC && continue_or_quit() == KEY_ESC)
        {
            game_state = GAME_FILE_ERROR;
            return -1;
        }
    }
    return saved;
}

int save_player()
{
    return save_record(1) > 0 ? 1 : -1;
}
