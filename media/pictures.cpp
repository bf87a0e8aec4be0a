// pictures.cpp -- the game's picture files, their names and kinds.

#include "media/pictures.h"

#include <cstdio>
#include <cstring>

// One index runs over both tables: picture_file turns 0-9 into a screen or panel picture and 10-24
// into a figure frame, and picture_file_index searches the same numbering the other way, from file
// name to index.
const char *const picture_names[10] = {
    "title", "border1", "border2", "border3", "border4",
    "blank", "place1",  "place2",  "place3",  "place4",
};

const char *const figure_sets[15] = {
    "lady0.sqz", "lady1.sqz", "lady2.sqz", "guy0.sqz",  "guy1.sqz",
    "guy2.sqz",  "man0.sqz",  "man1.sqz",  "man2.sqz",  "bos0.sqz",
    "bos1.sqz",  "bos2.sqz",  "girl0.sqz", "girl1.sqz", "girl2.sqz",
};

PICTURE_FILE picture_file(int i)
{
    PICTURE_FILE f = {};
    if (i < 10)
    {
        snprintf(f.name, sizeof f.name, "%s", picture_names[i]);
        snprintf(f.file, sizeof f.file, "%s.sqz", picture_names[i]);
        f.kind = i < 5 ? PICTURE_FULL : PICTURE_PANEL;
        return f;
    }
    const char *file = figure_sets[i - 10];
    snprintf(f.file, sizeof f.file, "%s", file);
    // The precision stops the copy at the dot, so index 10, "lady0.sqz", gives "lady0"; every
    // entry of figure_sets must therefore contain one.
    snprintf(f.name, sizeof f.name, "%.*s", (int)(strchr(file, '.') - file),
             file);
    f.kind = PICTURE_FIGURE;
    return f;
}

int picture_file_index(const char *file)
{
    for (int i = 0; i < PICTURE_FILES; i++)
    {
        if (strcmp(picture_file(i).file, file) == 0)
        {
            return i;
        }
    }
    return -1;
}
