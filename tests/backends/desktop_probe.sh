#!/bin/sh
# desktop_probe.sh -- runs desktop_probe under a virtual X display of
# 3840x2160 with SDL's dummy audio: the clock with a window as large as
# the screen, or the sound card opened and closed.
#
#   desktop_probe.sh DESKTOP_PROBE clock|sound
set -eu
probe=$1
what=$2
. "$(dirname "$0")/desktop_x.sh"
trap xvfb_stop EXIT
xvfb_start 3840x2160
export SDL_AUDIODRIVER=dummy
case "$what" in
clock) "$probe" clock 3840 2160 ;;
sound) "$probe" sound ;;
esac
