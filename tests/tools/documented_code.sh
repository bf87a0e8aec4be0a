#!/bin/sh
# documented_code.sh -- the developers' guides name only code that is
# there: each `folder/file` they name exists in the source tree, and each
# `function_name` (lower case, with an underscore) is a word of the code
# or, for a library or program of the build, of its CMakeLists.txt.
#
#   documented_code.sh SOURCE_DIR GUIDE...
set -eu
src=$1
shift
status=0
for guide in "$@"; do
    for token in $(grep -o '`[^` ]*`' "$guide" | tr -d '`' | sort -u); do
        case $token in
        build/*) ;;
        */*.cpp | */*.h | */*.sh | */*.md | */*.txt | */*.cmake | */*.js | \
            */*.py)
            if [ ! -e "$src/$token" ]; then
                echo "FAIL: $guide names $token, which is not there"
                status=1
            fi
            ;;
        *)
            if echo "$token" | grep -q '^[a-z][a-z0-9]*_[a-z0-9_]*[a-z0-9]$' &&
                ! grep -r -q -w --include='*.cpp' --include='*.h' \
                    --include=CMakeLists.txt "$token" "$src/CMakeLists.txt" \
                    "$src/game" "$src/players" "$src/questions" \
                    "$src/screen" "$src/media" "$src/support" \
                    "$src/platform" "$src/backends" "$src/tools" \
                    "$src/tests"; then
                echo "FAIL: $guide names $token, which no code has"
                status=1
            fi
            ;;
        esac
    done
done
[ $status = 0 ] && echo PASS
exit $status
