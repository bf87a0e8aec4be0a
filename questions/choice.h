// choice.h -- the career, category and country menus.

#pragma once

// Texts of the menus' items, by index.
extern const char *const career_items[8];
extern const char *const category_items[17];
extern const char *const country_items[20];

// A new game asks for the career (a resumed one keeps it); then the group
// follows from it and its appointment file is loaded.
void choose_career();

// 1 once choose_career has fixed the career of the game in play.
extern int career_fixed;

// Practice: the category (question file 0-16) or country (17 + index).
void choose_category();
void choose_country();
