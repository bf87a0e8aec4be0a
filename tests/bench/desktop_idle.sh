#!/bin/sh
# desktop_idle.sh -- what the desktop game costs: the time from start to
# the title on screen, the CPU it uses over 20 s of waiting at the PLAYERS
# roster, and its peak memory; under Xvfb with SDL's dummy audio.
#
#   tests/bench/desktop_idle.sh build/deportment
set -eu
game=$(readlink -f "$1")
work=$(mktemp -d)
display=:$(( $$ % 400 + 500 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb $pid 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work"
cd "$work"

start=$(date +%s%N)
"$game" &
pid=$!
# The title is drawn at the first poll of the clock after the window is
# made, so the window's appearing is the title's.
until xdotool search --name '^deportment' >/dev/null 2>&1; do
    sleep 0.005
done
shown=$(date +%s%N)
echo "start to window with the title: $(( (shown - start) / 1000000 )) ms"
# A screenshot takes longer than the game's start, so it can only confirm.
seen=0
for i in 1 2 3 4 5; do
    import -window root t.png
    if awk "BEGIN { exit !($(convert t.png -format '%[fx:mean]' info:) > 0.01) }"
    then
        seen=1
        break
    fi
done
[ "$seen" = 1 ] || echo "but the title was not seen on screen"

sleep 3 # past the title's two seconds, at the roster
hz=$(getconf CLK_TCK)
a=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
sleep 20
b=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
echo "CPU over 20 s at the roster: $(( (b - a) * 1000 / hz )) ms" \
     "($(awk "BEGIN { printf \"%.2f\", ($b - $a) * 100 / $hz / 20 }")% of a core)"
echo "peak memory: $(awk '/VmHWM/ { print $2 / 1024 }' /proc/$pid/status) MiB"
kill "$pid"
