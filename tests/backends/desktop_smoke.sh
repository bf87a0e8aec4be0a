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

for tool in Xvfb xdotool xprop import convert openbox; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
. "$(dirname "$0")/desktop_x.sh"

work=$(mktemp -d)
wm=
pid=
cleanup()
{
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    xvfb_stop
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

# The screens on the way to a Game and to a Practice quiz, as the
# headless driver draws them; the Game's first appointments page is
# looked at only in its window, which the month's border picture leaves
# alone.
mkdir "$work/run" "$work/snaps"
cp "$data"/* "$work/run/"
echo 'SNAP roster RET SNAP name "Ann" RET SNAP sound RET SNAP monitor' \
     'RET SNAP mode RET SNAP career RET SNAP month' |
    "$headless" --dir "$work/run" --snap-dir "$work/snaps" >/dev/null ||
    [ $? = 3 ] || fail "the headless driver"
mkdir "$work/run2"
cp "$data"/* "$work/run2/"
echo 'RET "Ann" RET RET RET DOWN RET SNAP place RET SNAP category' |
    "$headless" --dir "$work/run2" --snap-dir "$work/snaps" >/dev/null ||
    [ $? = 3 ] || fail "the headless driver"
snap=$work/snaps
appointments=176x96+72+0

xvfb_start 1280x1024
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/xdg"
cd "$work"

# start_game: the game and its window, waiting at the roster.
start_game()
{
    "$game" &
    pid=$!
    window=$(game_window)
    [ -n "$window" ] || fail "no window"
    shows "$window" "$snap/roster.png" ||
        fail "the roster differs from the headless driver's"
}

"$game" &
pid=$!
window=$(game_window)
[ -n "$window" ] || fail "no window"
# The title: the window's picture comes up.
picture_up || fail "the title is not shown"
# After the title's two seconds, the roster: the game's own screenshot of
# it is the headless driver's, pixel for pixel.
shows "$window" "$snap/roster.png" ||
    fail "the roster differs from the headless driver's"

# A bare X server has no window manager to make the window fullscreen:
# F11 and Alt+Enter say so in the title and leave the picture as it is,
# and so does F11 again.
import -window root before.png
for k in F11 alt+Return F11; do
    shot "$window" >/dev/null
    xdotool key --window "$window" "$k"
    titled "$window" "deportment - fullscreen needs a window manager" ||
        fail "$k without a window manager: $(xdotool getwindowname "$window")"
    import -window root after.png
    [ "$(convert before.png rgb:- | md5sum)" = \
      "$(convert after.png rgb:- | md5sum)" ] ||
        fail "$k without a window manager changed the picture"
done

. "$(dirname "$0")/saved_player.sh"
check_saved()
{
    saved_resumable "$1"
    rm -f "$file"
}

# A new player starts a game; stopping at the first appointments page
# saves it as a quit would: resumable, the month played. Once by a stop
# signal, once by closing the window.
new_game Ann
kill -TERM "$pid"
wait "$pid" || fail "did not exit 0 on a stop signal"
pid=
check_saved "stop signal"

start_game
new_game Ann
"$close_window" "$window"
wait "$pid" || fail "did not exit 0 when closed"
pid=
check_saved "closed window"

# With no sound device, SDL left to choose and finding no sound server
# and no card, the game says once, in one line, that it plays without
# sound when it first sounds, and libasound says nothing. Practice, then
# answers until it has sounded, and three more, each seen to move on.
home=${HOME:-}
unset SDL_AUDIODRIVER
export HOME="$work" PULSE_SERVER="unix:$work/none" \
    PIPEWIRE_REMOTE="$work/none" ALSA_CARD=none
start_game 2>"$work/sound.err"
export SDL_AUDIODRIVER=dummy HOME="$home"
unset PULSE_SERVER PIPEWIRE_REMOTE ALSA_CARD
new_player Ann
key_at "Down Return" mode
key_at Return place
key_at Return category
# answer: a typed "a" or a choice, then the screen moves on.
answer()
{
    before=$(shot "$window")
    xdotool key --window "$window" a Return
    shows_other_than "$window" "$before" || fail "no answer taken"
}
for i in $(seq 1 60); do
    [ -s "$work/sound.err" ] && break
    answer
done
for i in 1 2 3; do
    answer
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
# Until it names its own window on the root window.
for i in $(seq 1 500); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q '# 0x' && break
    [ "$i" -lt 500 ] || fail "no window manager"
    sleep 0.02
done
start_game
picture()
{
    import -window root shot.png
    convert shot.png -trim -format '%w %h %X %Y' info:
}
# until_picture PATTERN: until the screen's picture matches it, 10 s at
# most.
until_picture()
{
    for i in $(seq 1 200); do
        case "$(picture)" in
        $1) return 0 ;;
        esac
        sleep 0.05
    done
    return 1
}
windowed=$(picture)
xdotool key --window "$window" F11
until_picture "1280 * +0 *" || fail "F11 with a window manager: $(picture)"
xdotool key --window "$window" F11
until_picture "$windowed" || fail "F11 again: $(picture)"
kill -TERM "$pid"
wait "$pid" || fail "did not exit 0 on a stop signal"
pid=
echo "ok"
