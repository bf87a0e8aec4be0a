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
. "$(dirname "$0")/../backends/desktop_x.sh"
games=$(full_paths "$@")
work=$(mktemp -d)
pid=
cleanup()
{
    # The game first, then its X server.
    game_stop
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
xvfb_start 1920x1080
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work"
cd "$work"

for game in $games; do
    "$game" &
    pid=$!
    window=$(game_window)
    [ -n "$window" ] || { echo "$game: no window"; exit 1; }
    roster_snap "$game" roster.png
    at_roster "$window" roster.png || { echo "$game: no roster"; exit 1; }
    echo "$game: $("$tool" "$window" 100)"
    game_stop
done
