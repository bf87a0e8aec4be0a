#!/bin/sh
# package_test.sh -- the Debian package cpack makes of the build: named as
# Debian names it, in the games section with its dependencies and a
# description, its programs stripped, no path of the build or the sources
# in any file, no error from lintian, and its driver, unpacked anywhere,
# finds the game folder it carries.
#
#   package_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
for tool in cpack dpkg-deb dpkg-shlibdeps lintian readelf; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
work=$(mktemp -d /tmp/deportment-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

# Made beside the build, so that the build's folder keeps no package.
cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/pack/*.deb)
[ "$(echo "$deb" | wc -l)" = 1 ] || fail "not one package: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
name="deportment_$(field Version)_$(dpkg --print-architecture).deb"
[ "$(basename "$deb")" = "$name" ] || fail "named $(basename "$deb"), not $name"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
# The shared libraries' own packages, with the versions they need.
for lib in libc6 libsdl2-2.0-0 libpng16-16 libncursesw6; do
    field Depends | grep -q "$lib (>= " || fail "depends: $(field Depends)"
done
[ "$(field Description | wc -l)" -ge 3 ] ||
    fail "no long description: $(field Description)"

dpkg-deb -x "$deb" "$work/root"
programs="deportment deportment-term deportment-headless"
for p in $programs; do
    exe="$work/root/usr/games/$p"
    [ -x "$exe" ] || fail "no usr/games/$p"
    ! readelf -S "$exe" | grep -q -E '\.(symtab|debug_)' ||
        fail "$p is not stripped"
done
for dir in "$build" "$source"; do
    found=$(grep -r -l -F "$dir" "$work/root" || true)
    [ -z "$found" ] || fail "$dir named in: $found"
done

lintian "$deb" >"$work/lintian.txt" 2>&1 || true
! grep '^E:' "$work/lintian.txt" || fail "lintian has errors"

# The driver where the package was unpacked, run from elsewhere, finds the
# game folder the package put beside it.
mkdir "$work/home"
printf 'RET "Ann" RET RET RET RET RET SNAP page RET\n' >"$work/keys"
(cd "$work/home" && HOME="$work/home" XDG_DATA_HOME="$work/home" \
    "$work/root/usr/games/deportment-headless" --keys "$work/keys" \
    --snap-dir "$work" >/dev/null 2>&1) || true
grep -q "March 24" "$work/page.txt" || fail "no appointments page"
! grep -q "no das file\|ERROR IN FILE" "$work/page.txt" ||
    fail "the unpacked driver found no data"
echo "package_test: ok"
