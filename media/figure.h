// figure.h -- the figure beside the questions.
//
// Five sets of three frames (neutral, wrong answer, right answer), each a
// .sqz picture drawn at the figure's place (pictures.h). A set is chosen at
// random for each set of questions and its frames are loaded into three
// slots of 680 bytes; the quiz shows them as it judges the answers.

#pragma once

#include <cstdint>

constexpr int FIGURE_SLOT = 680; // the largest frame file read
constexpr int FIGURE_MIN = 160;  // a shorter file is no frame

enum FIGURE_FRAME
{
    FRAME_NEUTRAL = 0,
    FRAME_WRONG = 1,
    FRAME_RIGHT = 2
};

// The 15 frame files, set by set, are figure_sets of pictures.h.

// Chooses a set at random and loads its frames; "No sprites" on the
// message line for each that is missing or short. Nothing while the game
// state is not 0.
void load_figures();

// Draws frame f from its slot; nothing when the slot never held a frame.
void show_figure(int f);

// Empties the slots, as at the program's start: no frame is held.
void forget_figures();
