#!/bin/sh
# format_check.sh SOURCE_DIR -- fails, naming each file, when a C++ file
# of ours is not laid out as .clang-format says. The layout is that of
# Debian's clang-format 14; another version may lay lines out otherwise,
# so the check takes that one when there is a choice.
set -u
src=$1
format=$(command -v clang-format-14 || command -v clang-format) || {
    echo "format_check: no clang-format" >&2
    exit 1
}
status=0
for f in $(cd "$src" && find backends game media platform players questions \
           screen support tests tools -name '*.cpp' -o -name '*.h' | sort); do
    if ! "$format" --style=file "$src/$f" | cmp -s - "$src/$f"; then
        echo "$f: not as .clang-format lays it out (clang-format -i $f)"
        status=1
    fi
done
exit $status
