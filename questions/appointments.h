// appointments.h -- the appointments page that opens each Game month.

#pragma once

#include "screen/wnd.h"

// The page, and where the month's appointment is written on it: from
// this column of this row of the page's inside.
inline constexpr WND APPOINTMENT_PAGE = {.x1 = 10,
                                         .y1 = 1,
                                         .x2 = 30,
                                         .y2 = 10,
                                         .flags = WND_SAVE | WND_FRAME,
                                         .colour = 3};
constexpr int APPOINTMENT_COLUMN = 2;
constexpr int APPOINTMENT_ROW = 5;

// The date of each month of the game, right-aligned to 11 characters.
extern const char *const appointment_dates[12];

// Shows the month's appointment and lets the player leaf through the
// year; returns after RETURN (and "Today's appointment") or once the game
// state is no longer 0. The month counter is not changed.
void show_appointments();
