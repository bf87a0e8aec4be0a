// player.cpp -- the player record's layout and writing its file.

#include "players/player.h"
#include "game/game.h"
#include "platform/platform.h"
#include "screen/kbd.h"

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
        &p.monitor,     &p.resumable,  &p.mode,        &p.country,
        &p.category,    &p.abroad,     &p.career,      &p.steps,
        &p.month,       &p.career_copy, &p.tips_shown, &p.boss_passed,
        &p.sound,       &p.score,      &p.asked_total, &p.correct_total,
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
        *number_field(p, i) =
            (int16_t)(image[OFF_NUMBERS + 2 * i] |
                      image[OFF_NUMBERS + 2 * i + 1] << 8);
    }
    memcpy(p.answered, image + OFF_ANSWERED, ANSWERED_SIZE);
}

void player_file_name(int slot, char *name, int size)
{
    snprintf(name, size, "plr%d.toe", slot);
}

int write_player()
{
    char name[16];
    player_file_name(player_slot, name, sizeof name);
    uint8_t image[PLAYER_SIZE];
    player_pack(player, image);
    for (;;)
    {
        int handle = plat_file_create(name);
        if (handle < 0)
        {
            show_message("Unable to Create Player file");
        }
        else
        {
            int written = plat_file_write(handle, image, PLAYER_SIZE);
            plat_file_close(handle);
            if (written == PLAYER_SIZE)
            {
                return 1;
            }
            show_message("Unable to Write Player file");
        }
        if (kbd_get() == KEY_ESC && continue_or_quit() == KEY_ESC)
        {
            game_state = GAME_FILE_ERROR;
            return -1;
        }
    }
}
