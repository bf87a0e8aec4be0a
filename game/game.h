// game.h -- the services of the game that every screen shares.
//
// The few things the other folders may call up into game/ for: the game
// state that ends every loop, the random numbers, the player's sound
// choice that the tunes follow, the message line with its file error and
// the three text boxes of the game screen, the points of a right answer
// with the career steps they bring, and the key wait of the game screens
// with its Continue/Quit menu.
//
// Texts given to the boxes end at the first '~' or NUL, so an item can be
// shown straight from a loaded data file; '\n' separates their lines.

#pragma once

#include <cstdint>

struct WND;

// 0 running, 1 goal reached, 2 time up, 3 quit, 4 file error.
enum GAME_STATE
{
    GAME_RUNNING = 0,
    GAME_GOAL = 1,
    GAME_TIME_UP = 2,
    GAME_QUIT = 3,
    GAME_FILE_ERROR = 4
};

extern int16_t game_state;

// The random numbers: one additive generator of 15-bit values, seeded
// with a and b; the start-up seeds it with START_SEED_A and START_SEED_B.
constexpr uint16_t START_SEED_A = 30;
constexpr uint16_t START_SEED_B = 9614;
void seed_random(uint16_t a, uint16_t b);
uint16_t next_random();
// A value 0 to n - 1, n at least 1.
uint16_t random(uint16_t n);
// random() without its bound would be the C library's random(), declared
// by <cstdlib> and drawn from another generator: with this overload that
// call does not compile, whichever headers come first (ambiguous beside
// the library's, deleted without it).
struct RANDOM_WITHOUT_BOUND
{
};
void random(RANDOM_WITHOUT_BOUND = {}) = delete;
// Moves the generator on by 0-63 steps, as the clock says.
void stir_random();

// 1 when the player chose no sound: the record's sound is the one place
// the choice is kept, asked in the set-up or read with a resumed game.
int sound_is_off();

// The box records, for the screens that place or test them.
extern WND announce_box;
extern WND answer_box;
extern WND question_box;
extern WND message_line;

enum QUESTION_PLACE
{
    QUESTION_WIDE = 0,  // columns 1-38
    QUESTION_NARROW = 1 // columns 1-15, beside a scene picture
};

// The three answers of a choice question in the order they are offered.
extern const char *answer_list[3];

// Writes a text on row 23, replacing the message before.
void show_message(const char *text);

// Shows an item of a data file, up to its '~', on row 23.
void show_item(const char *item);

// A file of the game could not be read: "ERROR IN FILE ET0 READING" on
// row 23, a key, and game state 4.
void file_error();

// Shows a text in a box sized to its lines, as many as the screen has
// rows for; each replaces what its box showed.
void show_announcement(const char *text);
void show_answer(int n);
// The answer box with a text of its own, as show_answer shows an answer.
void show_answer_text(const char *text);
void show_question(const char *text, int place);

// Close one box, if it is open; close_boxes closes all three.
void close_announcement();
void close_answer();
void close_question();
void close_boxes();

// 1 plus the '\n's before the text's end ('~' or NUL).
int count_lines(const char *text);

// Writes a text into an open box without an empty row after a line that
// fills the width; the box never scrolls: the text ends at its last row.
void write_box_text(WND &box, const char *text);

// Adds points to the score: 1 for a right answer of the quiz or a reply
// to an invitation, 2 for the boss question's. In Game mode every 20 of
// the score is a career step, its text on row 23 and a tune; the fifth
// reaches the goal (game state 1). Two points short of a step, a remark.
void add_points(int points);

// The Continue/Quit menu: 0 for " Continue", 27 for " Quit   ".
int continue_or_quit();

// The key wait of the game screens: a key code, or 27 once the player has
// chosen " Quit   " in the menu that Esc opens (the game state is then 3).
int wait_game_key();
