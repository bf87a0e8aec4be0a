#!/bin/sh
# build_page.sh -- builds the web page into FOLDER/page with Emscripten,
# the content tools of this machine making its game folder: those of
# TOOLS, or else built first in build/host.
#
#   build_page.sh ON|OFF FOLDER [TOOLS]   (ON: warnings as errors)
set -eu
werror=$1
folder=$2
tools=${3:-}
cd "$(dirname "$0")/../.."
jobs=$(nproc)
# Debian's Emscripten finds the Node.js modules it needs there.
NODE_PATH=/usr/share/nodejs
export NODE_PATH
if [ -z "$tools" ]; then
    tools=build/host
    cmake -S . -B "$tools" -DBUILD_TESTING=OFF -DDEPORTMENT_BACKENDS= \
        -DDEPORTMENT_WERROR="$werror"
    cmake --build "$tools" -j "$jobs" --target deportment-pack deportment-sqz
fi
emcmake cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DDEPORTMENT_HOST_TOOLS="$PWD/$tools" \
    -DDEPORTMENT_WERROR="$werror"
cmake --build "$folder" -j "$jobs"
