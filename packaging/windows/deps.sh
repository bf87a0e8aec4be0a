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
# more than one line the first the archive has is taken.
PINS="libsdl2 2.26.5+dfsg-1 $MAIN/libs/libsdl2 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136
libpng1.6 1.6.39-2+deb12u6 $SECURITY/libp/libpng1.6 efd9099f7f74c7bcd4f1540a97be3ce1cb9bc4ff97dfc2062ea66117b17ce686
libpng1.6 1.6.39-2+deb12u5 $MAIN/libp/libpng1.6 7b86211030a34deb6b0a2cd7e1d9db0fe92443fd30cab537fb89b1e7f7c9f188"

# The stamp: the pins a build was made from, an empty line, and the
# versions it was made of.
stamp=$libs/built
if [ -f "$stamp" ] && [ "$(sed '/^$/q' "$stamp")" = "$PINS" ]; then
    exit 0
fi

# fetch URL FILE: the file, whole or not at all: 0, or 1 when the archive
# has it not (404); any other failure stops the script.
fetch()
{
    code=$(curl -sS --retry 3 --retry-connrefused -w '%{http_code}' \
        -o "$2.part" "$1") || true
    case ${code:-000} in
    200)
        mv "$2.part" "$2"
        return 0
        ;;
    404)
        rm -f "$2.part"
        return 1
        ;;
    esac
    rm -f "$2.part"
    echo "deps.sh: $1 could not be fetched (HTTP ${code:-000})" >&2
    exit 1
}

# The files a description lists.
listed()
{
    sed -n '/^Checksums-Sha256:/,/^[^ ]/p' "$1" | awk 'NF == 3 { print $3 }'
}

# unpack NAME VERSION POOL SHA: NAME's source package of VERSION from
# POOL into $folder/src/NAME; 1 when the archive has that version not.
unpack()
{
    dir=$folder/download
    mkdir -p "$dir"
    dsc=${1}_$2.dsc
    fetch "$3/$dsc" "$dir/$dsc" || return 1
    if [ "$(sha256sum "$dir/$dsc" | cut -d' ' -f1)" != "$4" ]; then
        rm -f "$dir/$dsc"
        echo "deps.sh: $dsc is not the pinned one" >&2
        exit 1
    fi
    for f in $(listed "$dir/$dsc"); do
        [ -f "$dir/$f" ] || fetch "$3/$f" "$dir/$f" || {
            echo "deps.sh: $3/$f is not in the archive" >&2
            exit 1
        }
    done
    rm -rf "$folder/src/$1"
    mkdir -p "$folder/src"
    if ! dpkg-source -x "$dir/$dsc" "$folder/src/$1" >/dev/null 2>&1; then
        # Files that do not match are fetched afresh by the next run.
        for f in $(listed "$dir/$dsc"); do
            rm -f "$dir/$f"
        done
        echo "deps.sh: $dsc did not unpack as described" >&2
        exit 1
    fi
}

built=
for p in libsdl2 libpng1.6; do
    version=
    while read -r name v pool sha; do
        [ "$name" = "$p" ] || continue
        if unpack "$name" "$v" "$pool" "$sha"; then
            version=$v
            break
        fi
    done <<EOF
$PINS
EOF
    if [ -z "$version" ]; then
        echo "deps.sh: none of the pinned versions of $p is in Debian's" \
             "archive now; pin the one it has" >&2
        exit 1
    fi
    echo "deps.sh: $p $version from Debian's sources"
    built="$built$p $version
"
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

printf '%s\n\n%s' "$PINS" "$built" >"$stamp"
