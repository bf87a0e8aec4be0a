#!/bin/sh
# build_zip.sh -- builds the Windows game with Debian's mingw-w64 into
# FOLDER and makes deportment-VERSION-win64.zip in ZIP_FOLDER: SDL2 and
# libpng built first from Debian's sources (deps.sh, in build/windows-deps,
# once), the game folder made by the content tools of this machine, those
# of TOOLS or else built first in build/host.
#
#   build_zip.sh ON|OFF FOLDER ZIP_FOLDER [TOOLS]   (ON: warnings as errors)
set -eu
werror=$1
folder=$2
zip_folder=$3
tools=${4:-}
cd "$(dirname "$0")/../.."
jobs=$(nproc)
sh packaging/windows/deps.sh build/windows-deps
if [ -z "$tools" ]; then
    tools=build/host
    cmake -S . -B "$tools" -DBUILD_TESTING=OFF -DDEPORTMENT_BACKENDS= \
        -DDEPORTMENT_WERROR="$werror" >/dev/null
    cmake --build "$tools" -j "$jobs" --target deportment-pack deportment-sqz
fi
mkdir -p "$zip_folder"
# The desktop game, and the headless driver that the tests play.
cmake -S . -B "$folder" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/packaging/windows/mingw-w64.cmake" \
    -DDEPORTMENT_WINDOWS_LIBS="$PWD/build/windows-deps/libs" \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DDEPORTMENT_BACKENDS=headless;sdl" \
    -DDEPORTMENT_HOST_TOOLS="$(cd "$tools" && pwd)" \
    -DDEPORTMENT_ZIP_DIR="$(cd "$zip_folder" && pwd)" \
    -DDEPORTMENT_CONTENT_SUMMARY=OFF -DDEPORTMENT_WERROR="$werror" >/dev/null
cmake --build "$folder" -j "$jobs"
cmake --build "$folder" --target windows_zip
