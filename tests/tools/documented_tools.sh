#!/bin/sh
# documented_tools.sh -- the authors' guides tell where the build leaves
# the content tools, and the build leaves them there: each guide names
# its tool in a build folder (build/NAME, build/play/NAME), and NAME is
# found at the top of this build folder.
#
#   documented_tools.sh BUILD_DIR GUIDE:TOOL...
set -eu
build_dir=$1
shift
status=0
for pair in "$@"; do
    guide=${pair%%:*}
    tool=${pair#*:}
    named=$(grep -o "build\(/play\)\?/$tool\b" "$guide" | sort -u)
    if [ -z "$named" ]; then
        echo "FAIL: $guide does not say where $tool is after a build"
        status=1
    fi
    if [ ! -x "$build_dir/$tool" ]; then
        echo "FAIL: $guide names $(echo $named) but the build leaves no" \
            "$build_dir/$tool"
        status=1
    fi
done
[ $status = 0 ] && echo PASS
exit $status
