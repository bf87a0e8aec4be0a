#!/bin/sh
# build.sh -- builds deportment and starts it (play) or runs every test
# (test), after installing the Debian packages it needs that are missing.
#
# Each has a build folder of its own, so that switching between them
# rebuilds nothing: play builds in build/play without -Werror and without
# the tests, test in build/ with both.
set -eu
cd "$(dirname "$0")"

# The game needs PACKAGES; the tests the others as well: a virtual
# X display, key sending, screenshots and a window manager for the desktop
# game's tests, and for its benchmarks keys sent as typed, the window's
# changes watched and a sound server with a null sink.
PACKAGES="cmake g++ make pkg-config libpng-dev libsdl2-dev libx11-dev
    libncurses-dev"
TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xdotool imagemagick
    openbox libxtst-dev libxdamage-dev pulseaudio"
# The terminal game's tests: a terminal multiplexer to play it in.
TEST_PACKAGES="$TEST_PACKAGES tmux"
# The sanitizer run and the fuzzers: Clang, its sanitizers and libFuzzer.
TEST_PACKAGES="$TEST_PACKAGES clang libclang-rt-14-dev"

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

# build FOLDER WERROR TESTING
build()
{
    cmake -S . -B "$1" -DDEPORTMENT_WERROR="$2" -DBUILD_TESTING="$3"
    cmake --build "$1" -j "$(nproc)"
}

case "${1:-}" in
play)
    need_packages ""
    build build/play OFF OFF
    exec build/play/deportment
    ;;
test)
    need_packages "$TEST_PACKAGES"
    build build ON ON
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    # The same tests under ASan and UBSan, then each fuzzer for 30 s.
    sh tests/fuzz/run.sh
    ;;
*)
    echo "usage: ./build.sh play | test" >&2
    exit 2
    ;;
esac
