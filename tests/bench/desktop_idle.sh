#!/bin/sh
# desktop_idle.sh -- what the desktop game costs: the time from start to
# its window and to the title on screen, the CPU it uses over 20 s of
# waiting at the PLAYERS roster, and its peak memory; under Xvfb at
# 1920x1080, once with no sound card, once with SDL's dummy audio and,
# when PulseAudio is installed, once with a PulseAudio server's null sink.
# With several builds, each in turn in the same run.
#
#   tests/bench/desktop_idle.sh build/deportment [OTHER ...]
set -eu
. "$(dirname "$0")/../backends/desktop_x.sh"
games=$(full_paths "$@")
work=$(mktemp -d)
pid=
pulse=
cleanup()
{
    # The game first, then the servers it uses.
    game_stop
    if [ -n "$pulse" ]; then
        kill "$pulse" 2>/dev/null || true
        wait "$pulse" 2>/dev/null || true
    fi
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
xvfb_start 1920x1080
export XDG_DATA_HOME="$work"
cd "$work"

sounds="none dummy"
if command -v pulseaudio >/dev/null; then
    # A server of its own, with a null sink only; as root it warns.
    mkdir -p pulse/home
    HOME="$work/pulse/home" PULSE_RUNTIME_PATH="$work/pulse" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --load="module-null-sink sink_name=null" \
        --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
        >/dev/null 2>&1 &
    pulse=$!
    sounds="$sounds pulseaudio"
    # Until it takes clients on its socket.
    for i in $(seq 1 500); do
        [ -S "$work/pulse/native" ] && break
        sleep 0.02
    done
fi

# The window's mean brightness, 0-1.
brightness()
{
    import -window "$1" shot.png 2>/dev/null &&
        convert shot.png -format '%[fx:mean]' info: 2>/dev/null || echo 0
}

measure()
{
    game=$1
    sound=$2
    case "$sound" in
    none) driver=none ;; # no such driver: the game has no sound card
    *) driver=$sound ;;
    esac
    start=$(date +%s%N)
    SDL_AUDIODRIVER=$driver PULSE_SERVER="unix:$work/pulse/native" "$game" &
    pid=$!
    window=$(game_window 0.005)
    [ -n "$window" ] || { echo "$game: no window"; exit 1; }
    made=$(date +%s%N)
    # The title itself: the first look at the window that is not black.
    # A look takes a while, so the time is when it was done.
    until awk "BEGIN { exit !($(brightness "$window") > 0.01) }"; do
        [ $(( $(date +%s%N) - start )) -lt 10000000000 ] ||
            { echo "$game: the title never showed"; exit 1; }
    done
    shown=$(date +%s%N)
    roster_snap "$game" roster.png
    at_roster "$window" roster.png || { echo "$game: no roster"; exit 1; }
    hz=$(getconf CLK_TCK)
    a=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
    sleep 20
    b=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
    echo "$game, sound: $sound"
    echo "  start to window $(( (made - start) / 1000000 )) ms," \
         "to the title on screen at most $(( (shown - start) / 1000000 )) ms"
    echo "  CPU over 20 s at the roster: $(( (b - a) * 1000 / hz )) ms" \
         "($(awk "BEGIN { printf \"%.2f\", ($b - $a) * 100 / $hz / 20 }")%" \
         "of a core)"
    echo "  peak memory: $(awk '/VmHWM/ { print $2 / 1024 }' \
        /proc/$pid/status) MiB"
    game_stop
}

for sound in $sounds; do
    for game in $games; do
        measure "$game" "$sound"
    done
done
