// appointments.h -- the appointments page that opens each Game month.

#pragma once

// The date of each month of the game, right-aligned to 11 characters.
extern const char *const appointment_dates[12];

// Shows the month's appointment and lets the player leaf through the
// year; returns after RETURN (and "Today's appointment") or once the game
// state is no longer 0. The month counter is not changed.
void show_appointments();
