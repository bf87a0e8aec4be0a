#!/bin/sh
# desktop_keys.sh -- how soon a key reaches the screen in the desktop
# game: under Xvfb at 1920x1080 with SDL's dummy audio, 100 keys moving
# the highlight of the PLAYERS roster, each timed from the key sent to the
# window's change. With several builds, each in turn in the same run.
#
#   tests/bench/desktop_keys.sh KEY_LATENCY build/deportment [OTHER ...]
set -eu
tool=$(readlink -f "$1")
shift
games=
for game in "$@"; do
    games="$games $(readlink -f "$game")"
done
work=$(mktemp -d)
display=:$(( $$ % 400 + 500 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=
cleanup()
{
    # The game first, then its X server.
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work"
cd "$work"

for game in $games; do
    "$game" &
    pid=$!
    window=
    until [ -n "$window" ]; do
        window=$(xdotool search --name '^deportment' 2>/dev/null |
            head -n 1) || true
        sleep 0.05
    done
    sleep 4 # past the title's two seconds, at the roster
    echo "$game: $("$tool" "$window" 100)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
done
