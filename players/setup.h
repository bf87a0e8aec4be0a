// setup.h -- the two-way menus that settle how the game runs.

#pragma once

#include "screen/wnd.h"

// The window of the roster, the name entry and the set-up menus.
extern WND roster_wnd;

// Resume or New Start, then sound, monitor, Game or Practice and Home or
// Abroad, as far as they are asked. 1 when done, -1 when the player left
// a menu.
int setup_choices();
