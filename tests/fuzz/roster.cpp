// roster.cpp -- fuzzes the PLAYERS screen: the four player files of the
// input's first four parts (a slot the input does not reach has no file)
// and the keys of its fifth.
#include "fuzz/fuzz.h"

#include "players/player.h"
#include "players/roster.h"

#include <cstdio>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_machine(0);
    std::vector<FUZZ_PART> parts = fuzz_parts(data, size, 5);
    for (int slot = 1; slot <= 4; slot++)
    {
        char name[16];
        player_file_name(slot, name, sizeof name);
        fuzz_file(name, parts, (size_t)slot - 1);
    }
    fuzz_keys(parts.size() > 4 ? parts[4] : FUZZ_PART{nullptr, 0});
    int result = player_roster();
    FUZZ_CHECK(result == 1 || result == -1);
    if (result == 1)
    {
        FUZZ_CHECK(player_slot >= 1 && player_slot <= 4);
        FUZZ_CHECK(memchr(player.name, 0, PLAYER_NAME_SIZE) != nullptr);
    }
    return 0;
}
