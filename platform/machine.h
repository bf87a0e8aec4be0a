// machine.h -- the whole machine put back as at power-on, for backends
// and tests. Not for the game.

#pragma once

// A blank frame, an empty keyboard, a silent speaker and no open files
// (cga_reset, keyboard_reset, pit_reset, dos_files_reset).
void machine_reset();
