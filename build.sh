#!/bin/sh
# build.sh -- builds deportment and starts it (play) or runs every test
# (test), after installing the Debian packages it needs that are missing.
set -eu
cd "$(dirname "$0")"

# The game needs the first line; the tests the others as well: a virtual
# X display, key sending, screenshots and a window manager for the desktop
# game's tests, and for its benchmarks keys sent as typed, the window's
# changes watched and a sound server with a null sink.
PACKAGES="cmake g++ make pkg-config libpng-dev libsdl2-dev libx11-dev"
TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xdotool imagemagick
    openbox libxtst-dev libxdamage-dev pulseaudio"

need_packages()
{
    missing=""
    for p in $PACKAGES $1; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null |
            grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
    else
        echo "Missing packages; install them with:"
        echo "  sudo apt-get install -y$missing"
        exit 1
    fi
}

build()
{
    cmake -S . -B build -DDEPORTMENT_WERROR="$1" -DBUILD_TESTING="$2"
    cmake --build build -j "$(nproc)"
}

case "${1:-}" in
play)
    need_packages ""
    build OFF OFF
    exec build/deportment
    ;;
test)
    need_packages "$TEST_PACKAGES"
    build ON ON
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: ./build.sh play | test" >&2
    exit 2
    ;;
esac
