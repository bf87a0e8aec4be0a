// roster.cpp -- the PLAYERS screen.

#include "players/roster.h"

int player_roster()
{
    // No roster is shown yet: every run ends without a player.
    return -1;
}
