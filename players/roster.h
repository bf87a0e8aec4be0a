// roster.h -- the PLAYERS screen: choose, create or remove a player.

#pragma once

// Lets the player pick a slot (reading its file) or type a new name, then
// make the set-up choices. 1 when a player is ready, -1 when the player
// left, left a set-up menu, or the chosen file could not be read. A
// notice, when given, is shown on the message line over the hints.
int player_roster(const char *notice = nullptr);
