#!/bin/sh
# include_layers_faults.sh -- the layer check on a small tree, whole and
# then with one fault at a time: whole it passes, and each fault fails it
# with the one line that names the file and line.
#
#   include_layers_faults.sh INCLUDE_LAYERS.SH
set -eu
check=$1
work=$(mktemp -d /tmp/deportment-layers-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

# A tree in which each layer includes what it may: the game the machine
# and itself (by a name beside it too), a backend and a tool the game,
# a test its own folder's header.
whole()
{
    rm -rf "$work/src"
    mkdir -p "$work/src/platform" "$work/src/game" "$work/src/screen" \
        "$work/src/backends/sdl" "$work/src/tools" "$work/src/tests/common"
    cd "$work/src"
    echo '#include <cstdint>' >platform/platform.h
    printf '// backend.h\n//\n// The machine'"'"'s side. Not for the\n// game.\n\n' \
        >platform/backend.h
    echo '#include "platform/platform.h"' >>platform/backend.h
    printf '#include "platform/platform.h"\n#include "scr.h"\n' \
        >screen/wnd.h
    echo '#include "platform/platform.h"' >screen/scr.h
    printf '#include "screen/wnd.h"\n#include "SDL.h"\n' >game/play.cpp
    printf '#include "game/play.h"\n#include "platform/backend.h"\n' \
        >backends/sdl/main.cpp
    echo '#include "screen/scr.h"' >tools/pack.cpp
    echo '#include "screen/scr.h"' >tests/common/fixture.h
    echo '#include "common/fixture.h"' >tests/play_test.cpp
    # Headers that include nothing, so that a fault makes no cycle.
    for leaf in game/play.h backends/sdl/sdl_keys.h tools/pack.h \
        tests/common/names.h; do
        echo "// $leaf" >$leaf
    done
}

# expect LINE: the check fails with LINE among what it prints, and no
# other FAIL.
expect()
{
    if sh "$check" "$work/src" >"$work/out" 2>&1; then
        echo "FAIL: passes with a fault; wanted: $1"
        status=1
    elif [ "$(grep -c '^FAIL' "$work/out")" != 1 ] ||
        ! grep -qxF "FAIL: $1" "$work/out"; then
        echo "FAIL: wanted one line \"FAIL: $1\"; got:"
        cat "$work/out"
        status=1
    fi
    whole
}

whole
if ! sh "$check" "$work/src" >"$work/out" 2>&1; then
    echo "FAIL: the whole tree fails:"
    cat "$work/out"
    status=1
fi

echo '#include "screen/scr.h"' >>platform/backend.h
expect "platform/backend.h:7: includes screen/scr.h; platform/ includes only platform/"

echo '#include "common/names.h"' >>platform/platform.h
expect "platform/platform.h:2: includes tests/common/names.h; platform/ includes only platform/"

echo '  # include "backends/sdl/sdl_keys.h"' >>game/play.h
expect "game/play.h:2: includes backends/sdl/sdl_keys.h; the game includes no backends/"

echo '#include "tools/pack.h"' >>screen/scr.h
expect "screen/scr.h:2: includes tools/pack.h; the game includes no tools/"

echo '#include "platform/backend.h"' >>game/play.cpp
expect "game/play.cpp:3: includes platform/backend.h; it is not for the game"

echo '#include "../screen/wnd.h"' >>screen/scr.h
expect "an include cycle: screen/wnd.h:2 includes screen/scr.h, screen/scr.h:2 includes screen/wnd.h"

# Found from tests/, as the tests' own include folder gives it.
echo '#include "play_test.cpp"' >>tests/common/fixture.h
expect "an include cycle: tests/common/fixture.h:2 includes tests/play_test.cpp, tests/play_test.cpp:1 includes tests/common/fixture.h"

[ $status = 0 ] && echo PASS
exit $status
