#!/bin/sh
# game_folder_faults.sh -- the build's game folder rule, with the tools of
# a build, on a copy of data/ with one picture broken at a time: the build
# fails and says why in one line that names the picture's file, with no
# CMake call stack.
#
#   game_folder_faults.sh SOURCE_DIR TOOLS_BUILD_DIR
set -eu
source=$1
tools=$2
work=$(mktemp -d /tmp/deportment-game-folder-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$source/data" "$work/good"
cp -r "$work/good" "$work/data"
pictures=$work/data/pictures
# The game folder alone, with the tools already built.
if ! cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF \
    -DDEPORTMENT_BACKENDS= -DDEPORTMENT_HOST_TOOLS="$tools" \
    -DDEPORTMENT_DATA_DIR="$work/data" >"$work/out" 2>&1; then
    cat "$work/out"
    echo "FAIL: the game folder's build does not configure"
    exit 1
fi
status=0

# expect FILE SAYS: the build fails, and of what it prints one line
# names FILE: "FILE: SAYS...".
expect()
{
    if cmake --build "$work/build" --target game_folder >"$work/out" 2>&1
    then
        echo "FAIL: $1: the build succeeds"
        status=1
    fi
    if [ "$(grep -cF "$1" "$work/out")" != 1 ] ||
        ! grep -qF "$pictures/$1: $2" "$work/out" ||
        grep -q "Call Stack\|CMake Error" "$work/out"; then
        echo "FAIL: $1: wanted one line \"$pictures/$1: $2\"; got:"
        cat "$work/out"
        status=1
    fi
    rm -rf "$work/data"
    cp -r "$work/good" "$work/data"
}

echo "a picture is coming" >"$pictures/title.png"
expect title.png "not a PNG file"

head -c 100 "$work/good/pictures/place1.png" >"$pictures/place1.png"
expect place1.png "the PNG ends too soon (100 bytes; the file is cut short)"

cp "$work/good/pictures/place2.png" "$pictures/border3.png"
expect border3.png "border3 is 176 pixels wide; a full picture is 320"

# A figure frame narrower than the others of its figure: the stand-in
# drawn back from further right.
"$tools/deportment-sqz" stand-in figure "$work/frame.sqz" >/dev/null
"$tools/deportment-sqz" decode "$work/frame.sqz" "$pictures/lady1.png" \
    --column 6 --row 98 >/dev/null
expect lady1.png "lady1 is 48x80 pixels and lady0 64x80; the frames of a \
figure are all of one size"

rm "$pictures/blank.png"
mkdir "$pictures/blank.png"
expect blank.png/ "not a folder of the game's content"

# Permissions keep nothing from root.
if [ "$(id -u)" != 0 ]; then
    chmod 000 "$pictures/place3.png"
    expect place3.png "cannot be opened (Permission denied)"
fi

# Whole again, it builds.
if ! cmake --build "$work/build" --target game_folder >"$work/out" 2>&1; then
    cat "$work/out"
    echo "FAIL: the game folder does not build from the good copy"
    status=1
fi
[ $status = 0 ] && echo PASS
exit $status
