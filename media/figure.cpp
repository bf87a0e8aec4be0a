// figure.cpp -- the figure beside the questions and its reactions.

#include "media/figure.h"

int16_t wrong_streak;
