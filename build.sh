#!/bin/sh
# build.sh -- builds deportment and starts it (play), runs the unit
# tests (check), runs every test (test), builds the web page (web) or
# the Windows zip (windows), after installing the Debian packages it
# needs that are missing.
#
# Each has a build folder of its own, so that switching between them
# rebuilds nothing: play builds in build/play without -Werror and without
# the tests, check and test in build/ with both.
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
# The layout check: Debian's clang-format.
TEST_PACKAGES="$TEST_PACKAGES clang-format"
# The terminal game's tests: a terminal multiplexer to play it in.
TEST_PACKAGES="$TEST_PACKAGES tmux"
# The Debian package's test: its dependencies found, its files read and
# lintian's verdict.
TEST_PACKAGES="$TEST_PACKAGES dpkg-dev binutils lintian"
# The sanitizer run and the fuzzers: Clang, its sanitizers and libFuzzer.
TEST_PACKAGES="$TEST_PACKAGES clang libclang-rt-14-dev"
# The web page: Emscripten builds it; its tests play it in Chromium,
# driven from Node.js with a package from npm.
WEB_PACKAGES="emscripten"
TEST_PACKAGES="$TEST_PACKAGES $WEB_PACKAGES chromium"
# The Windows game: Debian's cross compiler and zlib for it, and what
# fetches and unpacks SDL2 and libpng from Debian's sources; its tests
# play it under Wine, its sound recorded from the sound server's null
# sink.
WINDOWS_PACKAGES="mingw-w64 libz-mingw-w64-dev curl dpkg-dev"
TEST_PACKAGES="$TEST_PACKAGES $WINDOWS_PACKAGES wine wine64 pulseaudio-utils"
if ! command -v npm >/dev/null 2>&1; then
    TEST_PACKAGES="$TEST_PACKAGES npm"
fi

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

# build FOLDER WERROR TESTING SUMMARY
build()
{
    # The backends named, so that a folder configured before one was
    # added builds it too. The configure says only what is wrong: its
    # progress ("-- " lines) is shown only when it fails.
    if ! out=$(cmake -S . -B "$1" -DDEPORTMENT_WERROR="$2" \
        -DBUILD_TESTING="$3" -DDEPORTMENT_CONTENT_SUMMARY="$4" \
        "-DDEPORTMENT_BACKENDS=headless;sdl;term" 2>&1); then
        printf '%s\n' "$out" >&2
        exit 1
    fi
    out=$(printf '%s\n' "$out" | grep -v '^-- ' || true)
    [ -z "$out" ] || printf '%s\n' "$out" >&2
    cmake --build "$1" -j "$(nproc)"
}

case "${1:-}" in
play)
    need_packages ""
    # A player is told what is wrong, not what the content holds.
    build build/play OFF OFF OFF
    exec build/play/deportment
    ;;
check)
    need_packages "$TEST_PACKAGES"
    build build ON ON ON
    # The test build's tests but those labelled slow: the programs played
    # in a terminal and on a desktop, the install and the package. The
    # sanitizers, fuzzers and web page are left to test.
    ctest --test-dir build --output-on-failure -j "$(nproc)" -LE slow
    ;;
test)
    need_packages "$TEST_PACKAGES"
    build build ON ON ON
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    # The same tests under ASan and UBSan, then each fuzzer for 30 s.
    sh tests/fuzz/run.sh
    # The web page, played in a browser.
    sh tests/web/run.sh
    # The Windows zip, played under Wine.
    sh tests/windows/run.sh
    ;;
web)
    need_packages "$WEB_PACKAGES"
    sh backends/web/build_page.sh OFF build/web
    echo
    echo "The page is in build/web/page: any static file server serves it."
    echo "To play here:  python3 -m http.server -b 127.0.0.1 -d build/web/page 8000"
    echo "and open http://127.0.0.1:8000/"
    ;;
windows)
    need_packages "$WINDOWS_PACKAGES"
    sh packaging/windows/build_zip.sh OFF build/windows build
    echo
    echo "The Windows game is in build/$(cd build &&
        ls -t deportment-*-win64.zip | head -n 1): unpack it anywhere on"
    echo "Windows and run deportment.exe."
    ;;
*)
    echo "usage: ./build.sh play | check | test | web | windows" >&2
    exit 2
    ;;
esac
