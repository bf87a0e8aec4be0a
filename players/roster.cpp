// roster.cpp -- the PLAYERS screen: choose, create or remove a player.

#include "players/roster.h"
#include "game/game.h"
#include "platform/platform.h"
#include "players/player.h"
#include "players/setup.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "screen/wnd.h"

#include <cstdio>
#include <cstring>

constexpr int SLOTS = 4;
constexpr int FIRST_SLOT_LINE = 2;

static const char FREE_LINE[] = "  ______________  ";
static const char UNREADABLE_LINE[] = "  (unreadable)    ";

// A slot holds no file, a player, or a file that cannot be read: that one
// is never offered as free, so no new player takes its place.
enum SLOT_STATE
{
    SLOT_FREE,
    SLOT_USED,
    SLOT_UNREADABLE
};

// The display line of each slot, its state, and the name bytes its file
// held when the roster was read: another game on the same folder may
// change a slot while this roster shows it.
static char slot_lines[SLOTS][19];
static int slot_used[SLOTS];
static char slot_names[SLOTS][PLAYER_NAME_SIZE];

static const char SLOT_CHANGED[] = "Another game changed that slot.";

// What the slot's file is now, with the name bytes it holds (those it
// lacks are 0). A file shorter than a name shows what it has; one that is
// there but cannot be opened or read is unreadable; only a missing one
// leaves the slot free.
static int slot_state(int s, char bytes[PLAYER_NAME_SIZE])
{
    char name[16];
    player_file_name(s + 1, name, sizeof name);
    memset(bytes, 0, PLAYER_NAME_SIZE);
    int handle = plat_file_open(name);
    int state = handle == -1 ? SLOT_FREE : SLOT_UNREADABLE;
    if (handle >= 0)
    {
        if (plat_file_read(handle, bytes, PLAYER_NAME_SIZE) >= 0)
        {
            state = SLOT_USED;
        }
        else
        {
            memset(bytes, 0, PLAYER_NAME_SIZE);
        }
        plat_file_close(handle);
    }
    return state;
}

// Reads the names of the four files; 1 when one could not be read.
static int read_slots()
{
    int unreadable = 0;
    for (int s = 0; s < SLOTS; s++)
    {
        slot_used[s] = slot_state(s, slot_names[s]);
        if (slot_used[s] == SLOT_USED)
        {
            char shown[17] = {};
            for (int i = 0; i < 16 && slot_names[s][i]; i++)
            {
                // The line holds its 18 characters whatever the file says.
                unsigned char c = (unsigned char)slot_names[s][i];
                shown[i] = c >= 0x20 && c <= 0x7E ? (char)c : '?';
            }
            snprintf(slot_lines[s], sizeof slot_lines[s], "  %s", shown);
        }
        else
        {
            snprintf(slot_lines[s], sizeof slot_lines[s], "%s",
                     slot_used[s] == SLOT_FREE ? FREE_LINE : UNREADABLE_LINE);
            unreadable |= slot_used[s] == SLOT_UNREADABLE;
        }
    }
    return unreadable;
}

// What the slot's file is now, beside what the roster shows of it: the
// same (1), gone (0), or another (-1).
static int slot_as_shown(int s)
{
    char bytes[PLAYER_NAME_SIZE];
    int now = slot_state(s, bytes);
    if (now == SLOT_FREE && slot_used[s] != SLOT_FREE)
    {
        return 0;
    }
    return now == slot_used[s] &&
                   memcmp(bytes, slot_names[s], PLAYER_NAME_SIZE) == 0
               ? 1
               : -1;
}

// Writes the four slot lines in the roster's box, one a line: a line of
// exactly 18 characters fills its row.
static void write_slot_lines()
{
    wnd_gotoxy(roster_wnd, 0, FIRST_SLOT_LINE);
    for (int s = 0; s < SLOTS; s++)
    {
        wnd_puts(roster_wnd, slot_lines[s]);
    }
}

// The slots read afresh and written again, with the highlight kept on
// its line and why on the message line.
static void reread_slots(int line, const char *why)
{
    read_slots();
    write_slot_lines();
    wnd_highlight(roster_wnd, 0, line, 0);
    show_message(why);
}

static void draw_roster()
{
    roster_wnd.y2 = (int8_t)(roster_wnd.y1 + 6);
    wnd_open(roster_wnd);
    wnd_puts(roster_wnd, "     PLAYERS");
    write_slot_lines();
    wnd_gotoxy(screen_wnd, 0, 20);
    wnd_puts(screen_wnd, "        Choose a name or space.");
    wnd_puts(screen_wnd, "      Use < or > and press RETURN.");
    wnd_puts(screen_wnd, "      Type a new name in open space.");
    // The last row must not scroll the screen.
    wnd_set_newline(screen_wnd, 0);
    wnd_puts(screen_wnd, "      Use Del key to remove a name.");
    wnd_set_newline(screen_wnd, 1);
}

// A free slot: the new player's name is typed into its line.
static void enter_name(int line)
{
    memset(player.name, 0, sizeof player.name);
    int count;
    do
    {
        // Each attempt starts on a blank line.
        wnd_gotoxy(roster_wnd, 2, line);
        wnd_set_attr(roster_wnd, 3);
        wnd_clear_cells(roster_wnd, 0, line, 0);
        count = wnd_getline(roster_wnd, player.name, 15, 0);
    } while (count < 1);
    player.name[count] = ' ';
    player.name[count + 1] = 0;
}

int player_roster(const char *notice)
{
    int unreadable = read_slots();
    draw_roster();
    // Told after the hints, so that it stands over the last of them.
    if (notice)
    {
        show_message(notice);
    }
    else if (unreadable)
    {
        show_message("Unable to read player file.");
    }
    int line = FIRST_SLOT_LINE;
    wnd_highlight(roster_wnd, 0, line, 0);
    kbd_flush();
    for (;;)
    {
        int k = kbd_get();
        int slot = line - FIRST_SLOT_LINE;
        int chosen = 0;
        if ((k == KEY_DOWN || k == '2') && slot < SLOTS - 1)
        {
            wnd_highlight(roster_wnd, 0, line, 0);
            line++;
            wnd_highlight(roster_wnd, 0, line, 0);
        }
        else if ((k == KEY_UP || k == '8') && slot > 0)
        {
            wnd_highlight(roster_wnd, 0, line, 0);
            line--;
            wnd_highlight(roster_wnd, 0, line, 0);
        }
        else if (k == KEY_RETURN && slot_used[slot] == SLOT_UNREADABLE)
        {
            show_message("Unable to read player file.");
        }
        else if (k == KEY_RETURN && slot_used[slot] == SLOT_FREE &&
                 slot_as_shown(slot) != 1)
        {
            reread_slots(line, SLOT_TAKEN_MESSAGE);
        }
        else if (k == KEY_RETURN)
        {
            chosen = 1;
        }
        else if (k == KEY_DEL && slot_used[slot])
        {
            // Only the player shown is removed; one gone already is as
            // good as removed.
            char name[16];
            player_file_name(slot + 1, name, sizeof name);
            int shown = slot_as_shown(slot);
            if (shown < 0)
            {
                reread_slots(line, SLOT_CHANGED);
            }
            else if (shown > 0 && plat_file_delete(name) < 0)
            {
                show_message("Can not erase file.");
            }
            else
            {
                slot_used[slot] = SLOT_FREE;
                chosen = 1;
            }
        }
        else if (k == KEY_ESC)
        {
            wnd_close(roster_wnd);
            return -1;
        }
        if (!chosen)
        {
            continue;
        }
        player_slot = (int16_t)(slot + 1);
        if (slot_used[slot] == SLOT_USED)
        {
            wnd_close(roster_wnd);
            if (read_player() < 0)
            {
                return -1;
            }
        }
        else
        {
            player.resumable = 0;
            player_is_new = 1;
            enter_name(line);
            wnd_close(roster_wnd);
            wnd_clear(screen_wnd);
        }
        return setup_choices();
    }
}
