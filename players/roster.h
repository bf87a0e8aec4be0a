// roster.h -- the PLAYERS screen: choose, create or remove a player.

#pragma once

// Lets the player pick a slot and then make the set-up choices. Returns 0
// when a player has been chosen, -1 when the roster or the set-up ended
// without one.
int player_roster();
