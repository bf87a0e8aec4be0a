#!/bin/sh
# deps.sh -- builds the libraries the Windows game links, SDL2 and
# libpng, for 64-bit Windows from Debian's own source packages, into
# FOLDER/libs (include/, lib/ and SDL2's CMake files). zlib is Debian's
# package libz-mingw-w64-dev.
#
#   deps.sh FOLDER
#
# Each source package is pinned: its version and the SHA-256 of its
# description (.dsc), whose own checksums dpkg-source then checks for
# every file it unpacks. The files come from Debian's archive alone,
# its main pool or, for a security update, its security pool; where a
# newer version has replaced a pinned one, the pin is to be updated
# here, never skipped. A second run with the same pins builds nothing.
set -eu
folder=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
libs=$folder/libs
jobs=$(nproc)

MAIN=http://deb.debian.org/debian/pool/main
SECURITY=http://deb.debian.org/debian-security/pool/updates/main

# package version pool-folder dsc-sha256, one a line; for a package of
# more than one line the first found in the archive is taken.
PINS="libsdl2 2.26.5+dfsg-1 $MAIN/libs/libsdl2 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136
libpng1.6 1.6.39-2+deb12u6 $SECURITY/libp/libpng1.6 efd9099f7f74c7bcd4f1540a97be3ce1cb9bc4ff97dfc2062ea66117b17ce686
libpng1.6 1.6.39-2+deb12u5 $MAIN/libp/libpng1.6 7b86211030a34deb6b0a2cd7e1d9db0fe92443fd30cab537fb89b1e7f7c9f188"

stamp=$libs/pins
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$PINS" ]; then
    exit 0
fi

# fetch URL FILE: the file, or 1 when the archive has it not.
fetch()
{
    curl -fsS --retry 3 -o "$2" "$1" 2>/dev/null
}

# source PACKAGE: unpacks the first pinned version of PACKAGE the
# archive has into $folder/src/PACKAGE and prints its version.
source_of()
{
    printf '%s\n' "$PINS" | while read -r name version pool sha; do
        [ "$name" = "$1" ] || continue
        dir=$folder/download
        mkdir -p "$dir"
        dsc=${name}_$version.dsc
        fetch "$pool/$dsc" "$dir/$dsc" || continue
        if [ "$(sha256sum "$dir/$dsc" | cut -d' ' -f1)" != "$sha" ]; then
            echo "deps.sh: $dsc is not the pinned one" >&2
            exit 1
        fi
        # The files the description lists, each checked by dpkg-source.
        sed -n '/^Checksums-Sha256:/,/^[^ ]/p' "$dir/$dsc" |
            awk 'NF == 3 { print $3 }' | while read -r f; do
            [ -f "$dir/$f" ] || fetch "$pool/$f" "$dir/$f" || {
                echo "deps.sh: $pool/$f not found" >&2
                exit 1
            }
        done
        rm -rf "$folder/src/$name"
        mkdir -p "$folder/src"
        dpkg-source -x "$dir/$dsc" "$folder/src/$name" >/dev/null 2>&1 || {
            echo "deps.sh: $dsc did not unpack as described" >&2
            exit 1
        }
        echo "$version"
        exit 0
    done
}

for p in libsdl2 libpng1.6; do
    v=$(source_of $p)
    if [ -z "$v" ]; then
        echo "deps.sh: none of the pinned versions of $p is in Debian's" \
             "archive now; pin the one it has" >&2
        exit 1
    fi
    echo "deps.sh: $p $v from Debian's sources"
done

rm -rf "$libs"
toolchain="-DCMAKE_TOOLCHAIN_FILE=$here/mingw-w64.cmake
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$libs"

# SDL2, static, with what the game uses: video with its software
# renderer, events, timers, threads and audio.
cmake -S "$folder/src/libsdl2" -B "$folder/build/sdl2" $toolchain \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
    -DSDL_RENDER_D3D=OFF >/dev/null
cmake --build "$folder/build/sdl2" -j "$jobs" >/dev/null
cmake --install "$folder/build/sdl2" >/dev/null

# libpng, static, on Debian's zlib for mingw.
cmake -S "$folder/src/libpng1.6" -B "$folder/build/png" $toolchain \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a >/dev/null
cmake --build "$folder/build/png" -j "$jobs" >/dev/null
cmake --install "$folder/build/png" >/dev/null

printf '%s\n' "$PINS" > "$stamp"
