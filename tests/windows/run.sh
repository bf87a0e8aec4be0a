#!/bin/sh
# run.sh -- the Windows zip tested under Wine: built as ./build.sh windows
# builds it (here in build/windows-check with the content tools of the
# test build, build/, and warnings as errors), then played by
# tests/windows/wine_play.sh beside the test build's headless driver,
# with the Windows build's check of its files.
set -eu
cd "$(dirname "$0")/../.."
sh packaging/windows/build_zip.sh ON build/windows-check build/windows-check \
    build
version=$(sed -n 's/^project(deportment VERSION \([0-9.]*\) .*/\1/p' \
    CMakeLists.txt)
zip="build/windows-check/deportment-$version-win64.zip"
echo "Windows zip: $(stat -c %s "$zip") bytes"
# The desktop game carries its icon (and its group), version and
# manifest: resource types 3, 14, 16 and 24, the entries of the top of
# the resource tree (indented least).
types=$(x86_64-w64-mingw32-objdump -p build/windows-check/deportment.exe |
    sed -n 's/^[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' |
    tr '\n' ' ')
[ "$types" = "3 e 10 18 " ] || {
    echo "FAIL: the desktop game's resources are of types $types"
    exit 1
}
sh tests/windows/wine_play.sh "$zip" \
    build/windows-check/deportment-headless.exe build/deportment-headless \
    build/game build/tests/close_window \
    build/windows-check/tests/windows/files_check.exe
