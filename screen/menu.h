// menu.h -- choices from a list: one item a row, a bar the cursor keys
// move, RETURN to choose.
//
// A menu is a descriptor in initialised data naming its window; the rows
// of items are the window rows first_row to height - 1. The bar is an XOR
// inversion, so taking it away is drawing it again and the item text
// under it is never rewritten. The descriptor keeps the current choice
// between calls of menu_run.

#pragma once

#include <cstdint>

struct WND;

struct MENU
{
    WND *wnd;
    int16_t columns;          // choices a row
    int16_t col_width;        // width of one choice and of the bar
    const char *heading;      // written before the items; null = none
    int16_t first_row;        // window row of the first item
    const char *const *items; // one text a row of items
    int16_t redraw;           // 1 = the bar is still to be drawn
    int16_t row;              // window row of the current choice
    int16_t col;              // column of the current choice
};

// Opens the window, writes heading and items, and sets the choice.
void menu_open(MENU &m, int initial);

// Lets the player move the bar; the choice number on RETURN, -1 on Esc or
// "S". A further call carries on from the current choice.
int menu_run(MENU &m);

// Closes the window, putting back the screen under it.
void menu_close(MENU &m);
