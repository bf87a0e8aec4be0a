#!/bin/sh
# random_call.sh -- the game's random(n) keeps its bound: a call of
# random() with no argument, which would draw from the C library's
# generator, does not compile with game/game.h in sight, whether the
# library's header comes before it or after; random(4) does.
#
#   random_call.sh CXX SOURCE_DIR
set -eu
cxx=$1
src=$2
work=$(mktemp -d /tmp/deportment-random-call-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

# try NAME CALL BEFORE AFTER: compiles the call with the includes BEFORE
# and AFTER game/game.h; prints 0 when it compiles, 1 when it does not.
try()
{
    {
        [ -n "$3" ] && echo "#include <$3>"
        echo '#include "game/game.h"'
        [ -n "$4" ] && echo "#include <$4>"
        echo "long draw() { return (long)$2; }"
    } >"$work/$1.cpp"
    if "$cxx" -std=c++20 -fsyntax-only -I"$src" "$work/$1.cpp" \
        >"$work/$1.out" 2>&1; then
        echo 0
    else
        echo 1
    fi
}

for order in "cstdlib:" ":cstdlib" "stdlib.h:" ":"; do
    before=${order%%:*}
    after=${order#*:}
    name=$(echo "x${before}_${after}" | tr -c 'a-z_\n' '_')
    if [ "$(try "bound$name" 'random(4)' "$before" "$after")" != 0 ]; then
        echo "FAIL: random(4) does not compile (before: '$before', after:" \
            "'$after'):"
        cat "$work/bound$name.out"
        status=1
    fi
    if [ "$(try "bare$name" 'random()' "$before" "$after")" != 1 ]; then
        echo "FAIL: random() compiles (before: '$before', after: '$after')"
        status=1
    elif ! grep -q "random" "$work/bare$name.out"; then
        echo "FAIL: random() fails for another reason:"
        cat "$work/bare$name.out"
        status=1
    fi
done
[ $status = 0 ] && echo PASS
exit $status
