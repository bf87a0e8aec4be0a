#!/bin/sh
# desktop_probe.sh -- runs desktop_probe under a virtual X display of
# 3840x2160 with SDL's dummy audio: the clock with a window as large as
# the screen, or the sound card opened and closed.
#
#   desktop_probe.sh DESKTOP_PROBE clock|sound
set -eu
probe=$1
what=$2
command -v Xvfb >/dev/null || { echo "missing Xvfb"; exit 1; }
display=:$(( $$ % 400 + 900 ))
Xvfb "$display" -screen 0 3840x2160x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
# Until the server answers (a busy machine starts it slowly), 20 s at most.
for i in $(seq 1 200); do
    DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
case "$what" in
clock) "$probe" clock 3840 2160 ;;
sound) "$probe" sound ;;
esac
