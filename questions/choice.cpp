// choice.cpp -- the career, category and country menus.

#include "questions/choice.h"
#include "players/player.h"
#include "questions/data.h"
#include "screen/menu.h"
#include "screen/scr.h"
#include "screen/wnd.h"

// Runs the career, category and country menus through one helper and stores the chosen index in
// the player record. Each menu ties a window to a table of texts, so the order of a table fixes
// the numbers stored. Choosing a career also settles home or abroad and loads that career's
// appointments.
const char *const career_items[8] = {
    "Politics   ",        "Big Business",       "Publishing",
    "Academia",           "Electronics (Asia)", "Art/Antiques (Europe)",
    "Oil & Gas (Global)", "Banking (Global)",
};

// The order must match the question files: "Dress" at index 8 goes with file 8.
const char *const category_items[17] = {
    "Telephone Manners ", "Introductions     ", "Men and Women     ",
    "Invitations       ", "In the Office     ", "Business Meals    ",
    "Food General      ", "Table Manners     ", "Dress             ",
    "Sports            ", "More Table Manners", "Weekend Out       ",
    "Correspondence    ", "Playing Host      ", "Formal Dinners    ",
    "Parties           ", "Modes of Address  ",
};

// The order must match the files from 17 on: "Italy" at index 11 goes with file 28, and the last
// index, 19, with file 36.
const char *const country_items[20] = {
    "General Foreign", "Australia      ", "Belgium        ", "Brazil         ",
    "China          ", "Egypt          ", "France         ", "Germany        ",
    "Great Britain  ", "India          ", "Indonesia      ", "Italy          ",
    "Japan I        ", "Japan II       ", "Korea          ", "Mexico         ",
    "Netherlands    ", "Pakistan       ", "Saudi Arabia   ", "Spain          ",
};

// Rows 1 to 10 make ten: two above the items, as first_row is 2, and eight careers. A longer table
// needs a taller window.
static WND career_wnd = {.x1 = 8,
                         .y1 = 1,
                         .x2 = 31,
                         .y2 = 10,
                         .flags = WND_SAVE | WND_FRAME,
                         .style = ATTR_INVERSE,
                         .colour = 3};
// Nineteen rows: two above the items and seventeen categories.
static WND category_wnd = {.x1 = 10,
                           .y1 = 1,
                           .x2 = 28,
                           .y2 = 19,
                           .flags = WND_SAVE | WND_FRAME,
                           .style = ATTR_INVERSE,
                           .colour = 3};
// Twenty-two rows: two above the items and twenty countries.
static WND country_wnd = {.x1 = 11,
                          .y1 = 1,
                          .x2 = 28,
                          .y2 = 22,
                          .flags = WND_SAVE | WND_FRAME,
                          .style = ATTR_INVERSE,
                          .colour = 3};

static MENU career_menu = {.wnd = &career_wnd,
                           .columns = 1,
                           .col_width = 24,
                           .heading = " SELECT YOUR CAREER:\n\n",
                           .first_row = 2,
                           .items = career_items};
static MENU category_menu = {.wnd = &category_wnd,
                             .columns = 1,
                             .col_width = 19,
                             .heading = " CHOOSE A CATEGORY:\n\n",
                             .first_row = 2,
                             .items = category_items};
static MENU country_menu = {.wnd = &country_wnd,
                            .columns = 1,
                            .col_width = 15,
                            .heading = "CHOOSE A COUNTRY:\n\n",
                            .first_row = 2,
                            .items = country_items};

// Runs a menu until an item is chosen: leaving only waits again.
static int run_choice(MENU &m)
{
    menu_open(m, 0);
    int choice;
    // The menu stays open while this repeats, and a choice is the only way out, so callers can
    // store the result without testing for -1.
    while ((choice = menu_run(m)) < 0)
    {
    }
    menu_close(m);
    return choice;
}

int career_fixed;

void choose_career()
{
    if (player.resumable == 0)
    {
        player.career = (int16_t)run_choice(career_menu);
    }
    // From here on a resumed player is treated like a new one: the copy, the group and the
    // appointments are all set again from the career in the record.
    player.career_copy = player.career;
    // The first four careers play at home, the last four abroad.
    player.abroad = player.career > 3 ? 1 : 0;
    career_fixed = 1;
    // Needs the career settled above. A failed load only shows a message, so the game goes on.
    load_appointments(player.career);
}

void choose_category()
{
    player.category = (int16_t)run_choice(category_menu);
}

void choose_country()
{
    // Stored as the plain index, 0 to 19; the 17 that leads to the question file is not added
    // here.
    player.country = (int16_t)run_choice(country_menu);
}
