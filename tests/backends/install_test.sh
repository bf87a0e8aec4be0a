#!/bin/sh
# install_test.sh -- the install takes the programs and the game's data
# files, and nothing else that lies in the build's game folder.
#
#   install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d /tmp/deportment-install-XXXXXX)
stray="$build/game/plr9.toe"
trap 'rm -rf "$work" "$stray"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

# A player's file left in the game folder, as a run there would leave it.
echo "a stray player" > "$stray"
cmake --install "$build" --prefix "$work/usr" > /dev/null
game="$work/usr/share/deportment/game"
[ -f "$game/et.das" ] || fail "no et.das installed"
[ -f "$game/title.sqz" ] || fail "no title.sqz installed"
[ -x "$work/usr/bin/deportment-headless" ] || fail "no driver installed"
[ ! -e "$game/plr9.toe" ] || fail "a player file was installed"
others=$(ls "$game" | grep -v -E '\.(das|qas|qax|ap|sqz)$' || true)
[ -z "$others" ] || fail "not data files: $others"

# The installed driver, run without --dir, finds the installed data.
home="$work/home"
mkdir -p "$home"
printf 'RET "Ann" RET RET RET RET RET SNAP page RET\n' > "$work/keys"
(cd "$home" && XDG_DATA_HOME="$home/xdg" \
    "$work/usr/bin/deportment-headless" --keys "$work/keys" \
    --snap-dir "$work" > /dev/null 2>&1) || true
grep -q "March 24" "$work/page.txt" || fail "no appointments page"
! grep -q "no das file\|ERROR IN FILE" "$work/page.txt" ||
    fail "the installed driver found no data"
[ -f "$home/xdg/deportment/plr1.toe" ] || fail "no player file saved"
echo "install_test: ok"
