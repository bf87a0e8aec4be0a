// quiz.cpp -- fuzzes the reading of the question, career, appointment and
// remarks files in play: a game or practice run, as a player record says,
// on data files of the input and keys of the input; the game saved at the
// end reads back as it was.
//
// The input's parts: the question texts of the first quiz, the question
// index of its group, the career texts and boss index, the appointments,
// the remarks, the player record, the keys. A data file the input does
// not reach, or leaves empty, is the game's own; without a record a new
// game is started.
#include "fuzz/fuzz.h"

#include "game/game.h"
#include "game/play.h"
#include "game/program.h"
#include "players/player.h"
#include "questions/data.h"

#include <cstdio>
#include <cstring>

enum QUIZ_PART
{
    QUESTION_TEXTS,
    QUESTION_INDEX,
    CAREER_TEXTS,
    BOSS_INDEX,
    APPOINTMENTS,
    REMARKS,
    RECORD,
    KEYS,
    PARTS
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_machine(1);
    std::vector<FUZZ_PART> parts = fuzz_parts(data, size, PARTS);
    fuzz_file("plr1.toe", parts, RECORD);
    if (parts.size() > RECORD)
    {
        // A record that cannot be read is refused after a key.
        fuzz_keys(FUZZ_PART{(const uint8_t *)"\r", 1});
        if (read_player() < 0)
        {
            return 0;
        }
    }
    else
    {
        memcpy(player.name, "Fuzz ", 6);
    }
    start_game();

    // The first quiz's file, whichever career the keys may choose.
    int first = player.mode == 0
                    ? month_files[player.career][player.month % MONTHS]
                : player.abroad ? NATIONAL_FILES + player.country
                                : player.category;
    char name[16];
    snprintf(name, sizeof name, "et%d.qas", first);
    fuzz_data_file(name, parts, QUESTION_TEXTS);
    snprintf(name, sizeof name, "et%d.qax", player.abroad);
    fuzz_data_file(name, parts, QUESTION_INDEX);
    for (int c = 0; c < CAREERS; c++)
    {
        snprintf(name, sizeof name, "id%d.qas", c);
        fuzz_data_file(name, parts, CAREER_TEXTS);
        snprintf(name, sizeof name, "id%d.qax", c);
        fuzz_data_file(name, parts, BOSS_INDEX);
        snprintf(name, sizeof name, "car%d.ap", c);
        fuzz_data_file(name, parts, APPOINTMENTS);
    }
    fuzz_data_file("et.das", parts, REMARKS);

    fuzz_keys(parts.size() > KEYS ? parts[KEYS] : FUZZ_PART{nullptr, 0});
    load_remarks();
    run_play();
    fuzz_finish_play();
    return 0;
}
