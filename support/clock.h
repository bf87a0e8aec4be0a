// clock.h -- the BIOS clock's ticks, and the waits the game counts in
// seconds.
//
// The BIOS counts about 18.2 ticks a second. The game's seconds are
// marks of that count, every 18 ticks; a wait returns at a mark, so its
// first second may be shorter than the rest.

#pragma once

#include <cstdint>

// The low 16 bits of the BIOS tick count.
uint16_t clock_ticks();

// 1 once at each second mark (every 18 ticks), else 0; never waits.
int second_passed();

// Returns after n second marks.
void wait_seconds(int n);

// Forgets the second marks reported, as at the program's start: the mark
// last reported is taken to be tick 0.
void reset_second_marks();
