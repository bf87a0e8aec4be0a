// web_backend.h -- the browser backend's own controls, for its main.

#pragma once

// Readies the page: the canvas, the keys, and the player files taken
// from the browser's storage into the run folder players.
void web_start(const char *players);

// Runs program; ends the page's game when it ends.
[[noreturn]] void web_run(void (*program)());
