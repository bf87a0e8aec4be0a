# desktop_x.sh -- sourced by the desktop game's scripts: a virtual X
# display of their own, and waits on what the game's window shows.
#
#   . tests/backends/desktop_x.sh
#   xvfb_start 1280x1024     # DISPLAY set once the server takes clients
#   window=$(game_window)    # the game's window, once it is there
#   shows "$window" roster.png [CROP]   # until its screenshot is that
#   new_game Ann             # keys through the screens of $snap
#   xvfb_stop                # in the script's own cleanup
#
# The game's F12 writes the frame it shows as deportment-*.png in the
# folder it runs in, the folder these waits look in.

xvfb=

# Prints the absolute paths of the programs named, for a script that
# changes folder.
full_paths()
{
    for program in "$@"; do
        printf '%s ' "$(readlink -f "$program")"
    done
}

# Starts Xvfb at SIZE (WxH) on a display it finds free and returns once
# it takes clients: Xvfb names the display on a pipe when it is ready.
xvfb_start()
{
    command -v Xvfb >/dev/null || { echo "missing Xvfb"; exit 1; }
    xvfb_ready=$(mktemp -u /tmp/deportment-xvfb-XXXXXX)
    mkfifo "$xvfb_ready"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp \
        3>"$xvfb_ready" >/dev/null 2>&1 &
    xvfb=$!
    xvfb_display=
    read -r xvfb_display <"$xvfb_ready" || true
    rm -f "$xvfb_ready"
    [ -n "$xvfb_display" ] || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$xvfb_display"
}

# Ends the game of process id $pid, if any, before its servers.
game_stop()
{
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=
    fi
}

xvfb_stop()
{
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=

# Prints the absolute paths of the programs named, for a script that
# changes folder.
full_paths()
{
    for program in "$@"; do
        printf '%s ' "$(readlink -f "$program")"
    done
}
    fi
}

# Prints the game's window once it is there (20 s at most), looking
# every INTERVAL seconds (0.02 unless told); nothing if it never came.
game_window()
{
    end=$(( $(date +%s) + 20 ))
    while [ "$(date +%s)" -lt "$end" ]; do
        found=$(xdotool search --name '^deportment' 2>/dev/null |
            head -n 1) || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep "${1:-0.02}"
    done
}

# Prints a sum of what the game's own screenshot of WINDOW shows now
# (within CROP, an ImageMagick geometry, when given).
shot()
{
    rm -f deportment-*.png
    xdotool key --window "$1" F12
    for i in $(seq 1 500); do
        for file in deportment-*.png; do
            # A file still being written does not read: it is taken again.
            [ -e "$file" ] &&
                convert "$file" ${2:+-crop "$2" +repage} rgb:- \
                    2>/dev/null >shot.rgb &&
                md5sum <shot.rgb && return 0
        done
        sleep 0.01
    done
    echo "no screenshot"
}

# Until WINDOW shows what the picture PNG shows (within CROP), 20 s at
# most; 1 if it never did.
shows()
{
    want=$(convert "$2" ${3:+-crop "$3" +repage} rgb:- | md5sum)
    end=$(( $(date +%s) + 20 ))
    while [ "$(date +%s)" -lt "$end" ]; do
        [ "$(shot "$1" "${3:-}")" = "$want" ] && return 0
    done
    return 1
}

# Until WINDOW shows something other than what its screenshot summed as
# SUM showed, 20 s at most; 1 if it never did.
shows_other_than()
{
    end=$(( $(date +%s) + 20 ))
    while [ "$(date +%s)" -lt "$end" ]; do
        [ "$(shot "$1")" != "$2" ] && return 0
    done
    return 1
}

# Until the title of WINDOW is TITLE, 10 s at most; 1 if it never was.
titled()
{
    for i in $(seq 1 500); do
        [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ] && return 0
        sleep 0.02
    done
    return 1
}

# Until the screen shows a picture (more than 1% bright), 20 s at most;
# 1 if it never did.
picture_up()
{
    for i in $(seq 1 1000); do
        import -window root title.png
        awk "BEGIN { exit !($(convert title.png -format '%[fx:mean]' info:) \
            > 0.01) }" && return 0
    done
    return 1
}

# key_at KEYS SCREEN: KEYS once $window shows SCREEN, the picture
# $snap/SCREEN.png.
key_at()
{
    shows "$window" "$snap/$2.png" || fail "no $2 screen"
    xdotool key --window "$window" $1
}

# new_player NAME: a new player of that name in the slot chosen, with
# sound and in colour, at the choice of Game or Practice ($snap's name,
# sound, monitor and mode).
new_player()
{
    xdotool key --window "$window" Return
    shows "$window" "$snap/name.png" || fail "no name screen"
    xdotool type --window "$window" "$1"
    xdotool key --window "$window" Return
    key_at Return sound
    key_at Return monitor
    shows "$window" "$snap/mode.png" || fail "no mode screen"
}

# new_game NAME: a new player who starts a Game, at its first
# appointments page ($snap's career and month, seen within
# $appointments: the month's border picture is left out).
new_game()
{
    new_player "$1"
    key_at Return mode
    key_at Return career
    shows "$window" "$snap/month.png" "$appointments" ||
        fail "no appointments page"
}

# Writes to PNG the roster of a first run, as the headless driver beside
# the desktop game GAME draws it from the game folder there.
roster_snap()
{
    roster_dir=$(mktemp -d)
    cp "$(dirname "$1")"/game/* "$roster_dir/"
    echo 'SNAP roster' | "$(dirname "$1")/deportment-headless" \
        --dir "$roster_dir" --snap-dir "$roster_dir" >/dev/null || true
    cp "$roster_dir/roster.png" "$2"
    rm -rf "$roster_dir"
}

# Until WINDOW waits at the roster ROSTER (a PNG) with its plain title,
# so that nothing of its own is left to do; 1 if it never did.
at_roster()
{
    shows "$1" "$2" && titled "$1" deportment
}
