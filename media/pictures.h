// pictures.h -- the game's picture files and the places they are drawn.
//
// Three places: the whole screen (the title and the borders), the place
// panel (a question's scene) and the figure's area beside the questions.
// The game draws each picture at its place, the picture converter sizes
// and places pictures by them, and a host that reads the screen finds the
// figure's frames there.

#pragma once

enum PICTURE_KIND
{
    PICTURE_FULL,  // the whole screen
    PICTURE_PANEL, // the place panel
    PICTURE_FIGURE // a figure's frame
};

struct PICTURE_PLACE
{
    int column; // cell column of the top-left; byte column 2 * column
    int row;    // pixel row of the top
    int width;  // pixels: the size, or for a figure frame the largest
    int height;
};

// By kind: the screen from the top-left corner; the panel at cell column
// 18, pixel row 16 (pixel 144, byte columns 36-79, rows 16-95); a frame
// at cell column 2, pixel row 98 (pixel 16, byte columns 4-19, rows
// 98-177 at the largest).
inline constexpr PICTURE_PLACE PICTURE_PLACES[3] = {
    {0, 0, 320, 200},
    {18, 16, 176, 80},
    {2, 98, 64, 80},
};

// The pictures, index 0-9: "title", "border1"-"border4" (full), "blank",
// "place1"-"place4" (the panel); the file is the name with ".sqz".
extern const char *const picture_names[10];

// The figures' 15 frame files, set by set: entry 3s + f (figure.h).
extern const char *const figure_sets[15];

// Every picture file of the game: picture_names' ten, then figure_sets'
// fifteen.
constexpr int PICTURE_FILES = 25;

struct PICTURE_FILE
{
    char name[9];  // "title", "lady0"
    char file[13]; // the name with ".sqz"
    int kind;      // a PICTURE_KIND
};

// Picture file i, 0 to PICTURE_FILES - 1.
PICTURE_FILE picture_file(int i);

// The index of the picture file named file ("border1.sqz"), -1 for none.
int picture_file_index(const char *file);
