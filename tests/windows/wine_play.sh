#!/bin/sh
# wine_play.sh -- the Windows zip played under Wine, in a fresh prefix on
# a virtual X display: unpacked into a folder named with letters beyond
# ASCII, the desktop game shows its title and a roster equal to the
# headless driver's, bit for bit; a new player is saved in
# %APPDATA%\deportment when the window is closed during a game, and when
# the session ends; a second start resumes the game; the game starts with
# no DISPLAY in its environment; its tunes are heard; one that cannot open
# its window, or is given a wrong argument, says so in a message box; and
# the headless driver built for Windows plays a scripted Game to the same
# frames, readings and player file as the Linux one. Prints how long the
# first picture took.
#
# FILES_CHECK, the file services' own check (files_check.cpp), runs there
# first.
#
#   wine_play.sh ZIP HEADLESS_EXE HEADLESS GAME_FOLDER CLOSE_WINDOW FILES_CHECK
set -eu
zip=$(readlink -f "$1")
headless_exe=$(readlink -f "$2")
headless=$(readlink -f "$3")
data=$(readlink -f "$4")
close_window=$(readlink -f "$5")
files_check=$(readlink -f "$6")

# Wine reads Unix file names by the locale: UTF-8, whatever the
# machine's.
export LC_ALL=C.UTF-8
for tool in wine wineboot wineserver Xvfb xdotool import convert \
    pulseaudio parec; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
. "$(dirname "$0")/../backends/desktop_x.sh"
. "$(dirname "$0")/../backends/saved_player.sh"
# Without a window manager Wine's windows hold no X focus, which xdotool
# remarks on at every key.
xdotool()
{
    command xdotool "$@" 2>/dev/null
}

work=$(mktemp -d /tmp/deportment-wine-XXXXXX)
pid=
pulse=
recorder=
cleanup()
{
    game_stop
    for p in $recorder $pulse; do
        kill "$p" 2>/dev/null || true
    done
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    xvfb_stop
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail()
{
    echo "FAIL: $*"
    exit 1
}
# ended: the game's exit status once it has ended, 20 s at most; a game
# still running then fails the test.
ended()
{
    for i in $(seq 1 400); do
        kill -0 "$pid" 2>/dev/null || break
        [ "$i" -lt 400 ] || fail "the game did not end"
        sleep 0.05
    done
    status=0
    wait "$pid" || status=$?
    pid=
    return "$status"
}

# A prefix of its own, made afresh: no Mono or Gecko to offer, and no
# sound driver (the machine has no sound card; the game plays without).
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d"
xvfb_start 1280x1024
timeout 120 wineboot -i >/dev/null 2>&1 || fail "wineboot"
# The file services on Windows's files, in a folder named beyond ASCII.
mkdir "$work/Prüfung"
(cd "$work" && timeout 60 wine "$files_check" Prüfung) >"$work/files.txt" ||
    fail "the file services: $(grep -v '^ok' "$work/files.txt")"

# The player folder, as Wine names %APPDATA% on the Unix side.
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
players="$(readlink -f "$(winepath -u "$appdata" 2>/dev/null)")/deportment"
case $players in
"$WINEPREFIX"/drive_c/users/*/AppData/Roaming/deportment) ;;
*) fail "the player folder is $players" ;;
esac

# The zip unpacked where a player might put it.
app="$work/Übungsräume der Klasse/deportment"
mkdir -p "$app"
(cd "$app" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
app="$app/$(basename "$zip" .zip)"
[ -f "$app/deportment.exe" ] && [ -f "$app/game/title.sqz" ] ||
    fail "the zip holds $(cd "$app" && find . | tr '\n' ' ')"

# The screens on the way to a Game, as the Linux driver draws them; the
# Game's first appointments page is looked at only in its window.
mkdir "$work/run" "$work/run3" "$work/snaps" "$work/shots"
cp "$data"/* "$work/run/"
cp "$data"/* "$work/run3/"
echo 'SNAP roster RET SNAP name "Ann" RET SNAP sound RET SNAP monitor' \
     'RET SNAP mode RET SNAP career RET SNAP month' |
    "$headless" --dir "$work/run" --snap-dir "$work/snaps" >/dev/null ||
    [ $? = 3 ] || fail "the headless driver"
snap=$work/snaps
appointments=176x96+72+0

cd "$work/shots"
# open_window WHAT COMMAND...: COMMAND in the background as the game,
# and its window (or its message box) once there.
open_window()
{
    what=$1
    shift
    "$@" &
    pid=$!
    window=$(game_window 0.01)
    [ -n "$window" ] || fail "no window${what:+ $what}"
}
start_game()
{
    open_window "" wine "$app/deportment.exe"
}
# answer_box STATUS WHAT: the message box of $window answered, the game
# must end with STATUS.
answer_box()
{
    xdotool key --window "$window" Return
    status=0
    ended || status=$?
    [ "$status" = "$1" ] || fail "exited $status $2"
}

# The first start: the title's picture, timed from the start.
started=$(date +%s%N)
start_game
picture_up || fail "the title is not shown"
shown=$(date +%s%N)
echo "first picture under Wine: $(( (shown - started) / 1000000 )) ms"
shows "$window" "$snap/roster.png" ||
    fail "the roster differs from the headless driver's"
new_game Ann
"$close_window" "$window"
ended || fail "did not exit 0 when closed"
saved_resumable "closed window" "$players/plr1.toe"

# The second start resumes Ann's game: the roster with her name and the
# game taken up again, as the Linux driver shows them from her file.
mkdir "$work/run2"
cp "$data"/* "$players/plr1.toe" "$work/run2/"
echo 'SNAP roster2 RET SNAP choice RET SNAP resumed' |
    "$headless" --dir "$work/run2" --snap-dir "$snap" >/dev/null ||
    [ $? = 3 ] || fail "the headless driver"
start_game
shows "$window" "$snap/roster2.png" || fail "no roster with Ann"
xdotool key --window "$window" Return
key_at Return choice
shows "$window" "$snap/resumed.png" "$appointments" ||
    fail "Ann's game is not resumed"

# The session ends during the resumed game, now in its second month: it
# is saved before the game ends (the file removed first, to be seen made
# again).
rm "$players/plr1.toe"
timeout 60 wineboot --end-session >/dev/null 2>&1 || fail "wineboot --end-session"
ended || fail "did not exit 0 when the session ended"
saved_resumable "session end" "$players/plr1.toe" 2

# Windows sets no DISPLAY: with none in the game's environment (Wine's
# own connection to the X display stays), the game still opens its window
# at the roster.
rm -f "$players"/*.toe
# (cmd is given the program by a path without spaces, which it would
# need quoted.)
ln -s "$app" "$work/app"
open_window "without DISPLAY" wine cmd /c \
    "set DISPLAY=&& set WAYLAND_DISPLAY=&& $(winepath -w "$work/app/deportment.exe")"
shows "$window" "$snap/roster.png" || fail "no roster without DISPLAY"
"$close_window" "$window"
ended || fail "did not exit 0 when closed, without DISPLAY"

# Sound: through Wine's PulseAudio driver to a server of the test's own
# with a null sink, whose monitor is recorded. A Practice quiz is
# answered until the answers' tunes are heard.
echo 'RET "Bo" RET RET RET DOWN RET SNAP place RET SNAP category' |
    "$headless" --dir "$work/run3" --snap-dir "$snap" >/dev/null 2>&1 ||
    [ $? = 3 ] || fail "the headless driver"
mkdir -p "$work/pulse/home"
HOME="$work/pulse/home" PULSE_RUNTIME_PATH="$work/pulse" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=null" \
    --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    >/dev/null 2>&1 &
pulse=$!
for i in $(seq 1 500); do
    [ -S "$work/pulse/native" ] && break
    [ "$i" -lt 500 ] || fail "no sound server"
    sleep 0.02
done
export PULSE_SERVER="unix:$work/pulse/native"
parec -d null.monitor --raw --format=s16le --rate=22050 --channels=1 \
    >"$work/sound.raw" 2>/dev/null &
recorder=$!
open_window "for the sound" \
    env WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d" \
    wine "$app/deportment.exe" 2>"$work/sound.err"
shows "$window" "$snap/roster.png" || fail "no roster for the sound"
new_player Bo
key_at "Down Return" mode
key_at Return place
key_at Return category
# The loudest sample recorded so far.
loudest()
{
    od -An -v -t d2 "$work/sound.raw" |
        awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i
                   if (v > m) m = v } } END { print m + 0 }'
}
heard=0
for i in $(seq 1 20); do
    before=$(shot "$window")
    xdotool key --window "$window" a Return
    shows_other_than "$window" "$before" || fail "no answer taken"
    sleep 0.5
    [ "$(loudest)" -gt 2000 ] && { heard=1; break; }
done
kill "$recorder" 2>/dev/null || true
"$close_window" "$window"
ended || fail "did not exit 0 when closed, after the sound"
[ "$heard" = 1 ] || fail "no sound heard: $(cat "$work/sound.err")"
! grep -q "no sound device" "$work/sound.err" ||
    fail "the game found no sound device"
kill "$pulse" 2>/dev/null || true
wait "$pulse" 2>/dev/null || true
unset PULSE_SERVER
rm -f "$players"/*.toe

# A game that cannot open its window says why in a message box, and ends
# with 1 once it is answered (SDL given a video driver it has not).
open_window "(a message box) when it cannot open" \
    env SDL_VIDEODRIVER=none wine "$app/deportment.exe" 2>/dev/null
answer_box 1 "when the window could not open"
# So does a wrong argument (a shortcut's typing), ending with 2.
open_window "(a message box) for a wrong argument" \
    wine "$app/deportment.exe" --lern 2>/dev/null
answer_box 2 "for a wrong argument"

# The headless driver built for Windows, in a folder named beyond ASCII,
# plays a Game to the frames, readings and player file of the Linux one.
keys="RET \"Ann\" RET RET RET RET RET"
for i in $(seq 10 69); do
    keys="$keys SNAP s$i \"a\" RET"
done
echo "$keys" >"$work/game.keys"
# Each folder also holds a save's temp file that a save cut short left,
# which the first save removes.
for host in linux windows; do
    mkdir -p "$work/$host/Spielstand" "$work/$host/snaps"
    cp "$data"/* "$work/$host/Spielstand/"
    echo "cut short" >"$work/$host/Spielstand/plr1.777"
done
"$headless" --dir "$work/linux/Spielstand" --keys "$work/game.keys" \
    --snap-dir "$work/linux/snaps" >/dev/null || [ $? = 3 ] ||
    fail "the Linux driver"
mv "$work/windows/Spielstand" "$work/windows/Spielstände"
(cd "$work/windows" &&
    timeout 120 wine "$headless_exe" --dir Spielstände --keys ../game.keys \
        --snap-dir snaps >/dev/null) || [ $? = 3 ] ||
    fail "the Windows driver"
made=$(ls "$work/windows/snaps" | wc -l)
[ "$made" = "$(ls "$work/linux/snaps" | wc -l)" ] ||
    fail "the Windows driver made $made snaps"
for png in "$work"/linux/snaps/*.png; do
    name=$(basename "$png" .png)
    [ "$(convert "$png" rgb:- | md5sum)" = \
      "$(convert "$work/windows/snaps/$name.png" rgb:- | md5sum)" ] ||
        fail "frame $name differs"
    cmp -s "$work/linux/snaps/$name.txt" "$work/windows/snaps/$name.txt" ||
        fail "the reading of $name differs"
done
cmp "$work/linux/Spielstand/plr1.toe" "$work/windows/Spielstände/plr1.toe" ||
    fail "the player files differ"
for left in "$work"/linux/Spielstand/plr1.[0-9]* \
    "$work"/windows/Spielstände/plr1.[0-9]*; do
    [ -e "$left" ] && fail "a temp file was left: $left"
done
echo "ok"
