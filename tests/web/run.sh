#!/bin/sh
# run.sh -- the web page tested in headless Chromium: built as
# ./build.sh web builds it (here in build/web-check with the tools and
# the headless driver of the test build, build/), refused when built
# without ASYNCIFY, then played by tests/web/page_test.js, read aloud
# by tests/web/aloud_test.js, played by touch by tests/web/touch_test.js,
# kept offline by tests/web/offline_test.js and its learning aids
# switched by tests/web/learn_test.js.
set -eu
cd "$(dirname "$0")/../.."
sh backends/web/build_page.sh ON build/web-check build
work=$(mktemp -d /tmp/deportment-web-XXXXXX)
trap 'rm -rf "$work"' EXIT

# The program's loader without what ASYNCIFY adds must be refused.
sed 's/instrumentWasmExports/instrumentExportsNot/g' \
    build/web-check/page/deportment.js >"$work/deportment.js"
if cmake -DJS="$work/deportment.js" -P backends/web/check_asyncify.cmake \
    >/dev/null 2>&1; then
    echo "FAIL: a page built without ASYNCIFY was not refused"
    exit 1
fi

# The browser's driver, as locked; it downloads no browser of its own.
mkdir -p build/web-test
cp tests/web/package.json tests/web/package-lock.json build/web-test/
(cd build/web-test && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH=$PWD/build/web-test/node_modules \
    node tests/web/page_test.js build/web-check/page build/deportment-headless \
    build/game "$work/run"
# The texts read aloud: the live region against the reading.
NODE_PATH=$PWD/build/web-test/node_modules \
    node tests/web/aloud_test.js build/web-check/page \
    build/deportment-headless build/game "$work/aloud"
NODE_PATH=$PWD/build/web-test/node_modules \
    node tests/web/touch_test.js build/web-check/page "$work/touch"
# Installed and offline: the first visit's files, the game with no
# network, and new versions of the page taken whole.
NODE_PATH=$PWD/build/web-test/node_modules \
    node tests/web/offline_test.js build/web-check/page "$work/offline"
# The learning aids' switch and ?learn=1.
NODE_PATH=$PWD/build/web-test/node_modules \
    node tests/web/learn_test.js build/web-check/page "$work/learn"
