#!/bin/sh
# build_script.sh -- ./build.sh play, check and test, taken in turns,
# with cmake, ctest and dpkg-query replaced by programs that only write
# down how they were called: each build folder is configured the same way
# every time, so that switching rebuilds nothing, play starts the program
# of the folder it built, and check and test run the tests of the folder
# they built, check all but the slow ones and test all of them and then
# the sanitizer, fuzz, web and Windows runs.
#
#   build_script.sh BUILD.SH
set -eu
script=$1
work=$(mktemp -d /tmp/deportment-build-script-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/repo" "$work/bin"
cp "$script" "$work/repo/build.sh"
LOG=$work/log
export LOG
: >"$LOG"

# cmake --build DIR leaves in DIR a program that says it ran. Configuring
# prints its progress and a warning, and fails when FAIL_CONFIGURE is set.
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "cmake $*" >>"$LOG"
if [ "$1" = -S ]; then
    echo "-- Configuring done"
    echo "CMake Warning: a warning"
    [ -z "${FAIL_CONFIGURE:-}" ] || { echo "-- Configuring incomplete"; exit 1; }
fi
if [ "$1" = --build ]; then
    mkdir -p "$2"
    printf '#!/bin/sh\necho "ran %s/deportment" >>"$LOG"\n' "$2" \
        >"$2/deportment"
    chmod +x "$2/deportment"
fi
EOF
cat >"$work/bin/ctest" <<'EOF'
#!/bin/sh
echo "ctest $*" >>"$LOG"
EOF
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
printf 'install ok installed'
EOF
chmod +x "$work/bin/cmake" "$work/bin/ctest" "$work/bin/dpkg-query"
# The sanitizer and fuzz run after the tests, with builds of its own.
mkdir -p "$work/repo/tests/fuzz"
echo 'echo "fuzz run" >>"$LOG"' >"$work/repo/tests/fuzz/run.sh"
mkdir -p "$work/repo/tests/web"
echo 'echo "web run" >>"$LOG"' >"$work/repo/tests/web/run.sh"
mkdir -p "$work/repo/tests/windows"
echo 'echo "windows run" >>"$LOG"' >"$work/repo/tests/windows/run.sh"

fail()
{
    echo "FAIL: $*"
    echo "--- calls:"
    cat "$LOG"
    exit 1
}

for mode in play test check play check test; do
    : >"$LOG"
    PATH="$work/bin:$PATH" "$work/repo/build.sh" "$mode" >"$work/out" 2>&1 ||
        fail "./build.sh $mode exited with $?"
    # What the configure says: its warnings, not its progress.
    grep -q "^CMake Warning: a warning" "$work/out" ||
        fail "$mode hides the configure's warning"
    ! grep -q "^-- " "$work/out" || fail "$mode shows the configure's progress"
    # The folder configured (-B) and the one built must be the same.
    configured=$(sed -n 's/^cmake -S \. -B \([^ ]*\) .*/\1/p' "$LOG")
    built=$(sed -n 's/^cmake --build \([^ ]*\) .*/\1/p' "$LOG")
    [ -n "$configured" ] || fail "$mode configures no folder"
    [ "$configured" = "$built" ] ||
        fail "$mode configures $configured but builds $built"
    options=$(sed -n 's/^cmake -S \. -B [^ ]* //p' "$LOG")
    record="$work/options-$(echo "$configured" | tr / _)"
    if [ -f "$record" ]; then
        [ "$(cat "$record")" = "$options" ] ||
            fail "$mode configures $configured with $options," \
                "after $(cat "$record") before"
    else
        echo "$options" >"$record"
    fi
    case $mode in
    play)
        grep -qx "ran $configured/deportment" "$LOG" ||
            fail "play does not start $configured/deportment"
        # A player is not shown the content summary; the authors are.
        echo "$options" | grep -q -- "-DDEPORTMENT_CONTENT_SUMMARY=OFF" ||
            fail "play shows the content summary"
        ;;
    check | test)
        grep -q "^ctest --test-dir $configured " "$LOG" ||
            fail "$mode does not run the tests of $configured"
        echo "$options" | grep -q -- "-DDEPORTMENT_CONTENT_SUMMARY=ON" ||
            fail "$mode hides the content summary"
        ;;
    esac
    case $mode in
    check)
        grep -q "^ctest .* -LE slow\b" "$LOG" ||
            fail "check runs the slow tests"
        ! grep -q "^fuzz run\|^web run\|^windows run" "$LOG" ||
            fail "check runs the sanitizer, fuzz, web or Windows tests"
        ;;
    test)
        ! grep -q "^ctest .* -L" "$LOG" || fail "test leaves tests out"
        grep -q "^fuzz run" "$LOG" || fail "test skips the fuzz run"
        grep -q "^web run" "$LOG" || fail "test skips the web run"
        grep -q "^windows run" "$LOG" || fail "test skips the Windows run"
        ;;
    esac
done
# A configure that fails shows all it said, and stops there.
: >"$LOG"
if FAIL_CONFIGURE=1 PATH="$work/bin:$PATH" "$work/repo/build.sh" play \
    >"$work/out" 2>&1; then
    fail "play goes on after a failed configure"
fi
grep -q "^-- Configuring incomplete" "$work/out" ||
    fail "a failed configure is not shown whole"
! grep -q "^cmake --build" "$LOG" || fail "play builds after a failed configure"
echo "PASS"
