// play.h -- the loops of play, Game and Practice.

#pragma once

// Runs sets of questions until the game state leaves 0.
void run_play();
