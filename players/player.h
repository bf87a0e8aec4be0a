// player.h -- the player record and its file plr1.toe ... plr4.toe.
//
// The record is everything the game remembers of a player: name, set-up
// choices, the game in progress, its counters and the answered flags of
// all 37 question files. The file is the record's 641-byte image, signed
// 16-bit numbers low byte first, with no header; it is read and written
// byte by byte at its offsets.

#pragma once

#include <cstdint>

constexpr int PLAYER_SIZE = 641;
constexpr int PLAYER_NAME_SIZE = 17;
constexpr int ANSWERED_SIZE = 592; // 16 bytes for each question file
constexpr int CAREERS = 8;         // careers of a Game
constexpr int MONTHS = 12;         // months of a Game's year

struct PLAYER
{
    char name[PLAYER_NAME_SIZE]; // 1-15 characters, a space, NUL
    int16_t monitor;             // 0 colour, 1 green
    int16_t resumable;           // 1: the last game can be resumed
    int16_t mode;                // 0 Game, 1 Practice
    int16_t country;             // last country chosen, 0-19
    int16_t category;            // last category chosen, 0-16
    int16_t abroad;              // 0 National, 1 International questions
    int16_t career;              // 0-7
    int16_t steps;               // career steps reached, 0-5
    int16_t month;               // 0-11; 12 once the time is up
    int16_t career_copy;   // the career whose tips and boss questions load
    int16_t tips_shown;    // 0-8
    int16_t boss_passed;   // 0-8
    int16_t sound;         // 0 on, 1 off
    int16_t score;         // points; 10 at a game's start
    int16_t asked_total;   // quiz questions put in this game
    int16_t correct_total; // of them answered right
    uint8_t answered[ANSWERED_SIZE];
};

// The one record, all zero when the program starts.
extern PLAYER player;

// The roster slot chosen, 1-4; it names the file.
extern int16_t player_slot;

// The file image of a record, and a record from an image.
void player_pack(const PLAYER &p, uint8_t image[PLAYER_SIZE]);
void player_unpack(const uint8_t image[PLAYER_SIZE], PLAYER &p);

// The file name of a slot, "plr%d.toe".
void player_file_name(int slot, char *name, int size);

// 1 when name is a player file's name (plr1.toe ... plr4.toe).
int is_player_file(const char *name);

// Keeps the values of a record read from a file within their ranges: a
// choice out of range takes its first value, a game that could not have
// come about is not resumable, a name is cut to 16 characters.
void player_check(PLAYER &p);

// Reads the file of player_slot into the record; exactly 641 bytes are
// wanted. On failure "ERROR IN FILE ET0 READING", a key, game state 4,
// and -1.
int read_player();

// 1 from the roster's choice of a free slot until the record is first
// written: that write makes the slot's file only where no file is, since
// another game on the same folder may have made one meanwhile.
extern int player_is_new;

// What the message line says when another game took a new player's slot.
extern const char SLOT_TAKEN_MESSAGE[];

// Writes the record to the file of player_slot, replacing it whole or not
// at all. On failure the player retries with any key or gives up through
// Esc and " Quit   " (game state 4). Returns 1 when written, -1 when given
// up, 0 (said on the message line) when a new player's slot was taken by
// another game and nothing was written.
int write_player();

// One attempt at writing the record, asking nothing: for when the machine
// is being switched off. 1 or -1.
int save_player();
