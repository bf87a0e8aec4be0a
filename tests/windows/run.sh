#!/bin/sh
# run.sh -- the Windows zip tested under Wine: built as ./build.sh windows
# builds it (here in build/windows-check with the content tools of the
# test build, build/, and warnings as errors), then played by
# tests/windows/wine_play.sh beside the test build's headless driver.
set -eu
cd "$(dirname "$0")/../.."
sh packaging/windows/build_zip.sh ON build/windows-check build/windows-check \
    build
version=$(sed -n 's/^project(deportment VERSION \([0-9.]*\) .*/\1/p' \
    CMakeLists.txt)
sh tests/windows/wine_play.sh \
    "build/windows-check/deportment-$version-win64.zip" \
    build/windows-check/deportment-headless.exe build/deportment-headless \
    build/game build/tests/close_window
