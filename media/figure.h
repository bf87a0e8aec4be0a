// figure.h -- the figure beside the questions and its reactions.

#pragma once

#include <cstdint>

// Wrong answers in a row since the last right one.
extern int16_t wrong_streak;
