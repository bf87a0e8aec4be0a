#!/bin/sh
# desktop_smoke.sh -- the desktop game under a virtual X display: it opens
# its window on the title, takes keys, shows the roster as the headless
# driver does, a stop signal, or closing the window, during a game saves
# the game as a quit, and fullscreen works with a window manager and
# leaves the picture alone without one.
#
#   desktop_smoke.sh DEPORTMENT DEPORTMENT_HEADLESS GAME_FOLDER CLOSE_WINDOW
set -eu
game=$1
headless=$2
data=$3
close_window=$4

for tool in Xvfb xdotool import convert openbox; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

work=$(mktemp -d)
xvfb=
wm=
pid=
cleanup()
{
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail()
{
    echo "FAIL: $*"
    exit 1
}

# Without a display the game says so and no run begins.
if env -u DISPLAY -u WAYLAND_DISPLAY "$game" 2>"$work/err"; then
    fail "started without a display"
fi
# It names the terminal game beside it, by a path that works from any
# folder.
term=$(sed -n 's/.*run: \(.*deportment-term\)$/\1/p' "$work/err")
[ -n "$term" ] || fail "no word of the terminal game: $(cat "$work/err")"
(cd / && [ -x "$term" ]) || fail "the terminal game it names: $term"

display=:$(( $$ % 400 + 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# Until the server answers (a busy machine starts it slowly), 20 s at most.
for i in $(seq 1 200); do
    DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/xdg"
cd "$work"

"$game" &
pid=$!
window=
for i in $(seq 1 400); do
    window=$(xdotool search --name '^deportment' 2>/dev/null | head -n 1) &&
        [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || fail "no window"
sleep 0.5
import -window root title.png
mean=$(convert title.png -format '%[fx:mean]' info:)
awk "BEGIN { exit !($mean > 0.01) }" || fail "the title is not shown"

# After the title's two seconds, the roster: the game's own screenshot of
# it is the headless driver's, pixel for pixel.
sleep 2.5
import -window root root.png
[ "$(convert root.png -format %k info:)" -ge 3 ] || fail "no roster"
xdotool key --window "$window" F12
sleep 0.5
shot=$(ls deportment-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "no screenshot"
mkdir run
cp "$data"/* run/
echo "SNAP headless ESC RET" | "$headless" --dir run --snap-dir . >/dev/null
[ "$(convert "$shot" rgb:- | md5sum)" = \
  "$(convert headless.png rgb:- | md5sum)" ] || fail "the roster differs"

# A bare X server has no window manager to make the window fullscreen:
# F11 and Alt+Enter leave the picture as it is, and so does F11 again.
import -window root before.png
for k in F11 alt+Return F11; do
    xdotool key --window "$window" "$k"
    sleep 0.5
    import -window root after.png
    [ "$(convert before.png rgb:- | md5sum)" = \
      "$(convert after.png rgb:- | md5sum)" ] ||
        fail "$k without a window manager changed the picture"
done

# A new player starts a game; stopping at the first appointments page
# saves it as a quit would: resumable, the month played. Once by a stop
# signal, once by closing the window.
new_game()
{
    xdotool key --window "$window" Return
    sleep 0.2
    xdotool type --window "$window" Ann
    for k in Return Return Return Return Return; do
        sleep 0.3
        xdotool key --window "$window" "$k"
    done
    sleep 1
}
check_saved()
{
    file="$work/xdg/deportment/plr1.toe"
    [ "$(stat -c %s "$file")" = 641 ] || fail "$1: no player file"
    resumable=$(od -An -t d2 -j 19 -N 2 "$file" | tr -d ' ')
    month=$(od -An -t d2 -j 33 -N 2 "$file" | tr -d ' ')
    [ "$resumable" = 1 ] || fail "$1: resumable is $resumable"
    [ "$month" = 1 ] || fail "$1: month is $month"
    rm -f "$file"
}
start_game()
{
    "$game" &
    pid=$!
    window=
    for i in $(seq 1 400); do
        window=$(xdotool search --name '^deportment' 2>/dev/null |
            head -n 1) && [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || fail "no window"
    sleep 2.5
}

new_game
kill -TERM "$pid"
wait "$pid" || fail "did not exit 0 on a stop signal"
pid=
check_saved "stop signal"

start_game
new_game
"$close_window" "$window"
wait "$pid" || fail "did not exit 0 when closed"
pid=
check_saved "closed window"

# With no sound device, SDL left to choose and finding no sound server
# and no card, the game says once, in one line, that it plays without
# sound when it first sounds, and libasound says nothing. Practice, then
# answers until it has sounded, and a few more.
home=${HOME:-}
unset SDL_AUDIODRIVER
export HOME="$work" PULSE_SERVER="unix:$work/none" \
    PIPEWIRE_REMOTE="$work/none" ALSA_CARD=none
start_game 2>"$work/sound.err"
export SDL_AUDIODRIVER=dummy HOME="$home"
unset PULSE_SERVER PIPEWIRE_REMOTE ALSA_CARD
xdotool key --window "$window" Return
sleep 0.2
xdotool type --window "$window" Ann
for k in Return Return Return Down Return Return Return; do
    sleep 0.3
    xdotool key --window "$window" "$k"
done
for i in $(seq 1 60); do
    [ -s "$work/sound.err" ] && break
    sleep 0.5
    xdotool key --window "$window" a Return
done
for i in 1 2 3; do
    sleep 0.5
    xdotool key --window "$window" a Return
done
kill -TERM "$pid"
wait "$pid" || fail "did not exit 0 on a stop signal without sound"
pid=
[ "$(cat "$work/sound.err")" = \
  "deportment: no sound device; playing without sound" ] ||
    fail "without sound, standard error: $(cat "$work/sound.err")"
rm -f "$work"/xdg/deportment/*.toe

# With a window manager, F11 makes the window fullscreen: the 4:3 picture
# as wide as the 1280x1024 screen (its height is not measured: the trim
# takes off the picture's own black rows); F11 again brings the window
# back.
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
start_game
picture()
{
    import -window root shot.png
    convert shot.png -trim -format '%w %h %X %Y' info:
}
windowed=$(picture)
xdotool key --window "$window" F11
sleep 1
case "$(picture)" in
"1280 "*" +0 "*) ;;
*) fail "F11 with a window manager: $(picture)" ;;
esac
xdotool key --window "$window" F11
sleep 1
[ "$(picture)" = "$windowed" ] || fail "F11 again: $(picture)"
kill -TERM "$pid"
wait "$pid" || fail "did not exit 0 on a stop signal"
pid=
echo "ok"
