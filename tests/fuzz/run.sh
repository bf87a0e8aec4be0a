#!/bin/sh
# run.sh -- the sanitizer run and the fuzzers. Builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer and the fuzz targets as
# libFuzzer programs (Clang) in build-sanitize, runs the whole test list
# there, then fuzzes each target for FUZZ_SECONDS (default 30), all at
# once, seeded from that build's game folder, data/ and tests/fuzz/seeds.
#
# A crash leaves its input in build-sanitize/fuzz/crashes/TARGET/; kept in
# tests/fuzz/regressions/TARGET/ it is replayed by every build's tests.
#
#   tests/fuzz/run.sh [TARGET...]      (default: every target)
set -eu
cd "$(dirname "$0")/../.."
src=$PWD
out=$src/build-sanitize
seconds=${FUZZ_SECONDS:-30}
targets=${*:-picture data quiz player roster pack unpack png}

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$src/tests/fuzz/lsan.supp:print_suppressions=0"

start=$(date +%s)
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DDEPORTMENT_WERROR=ON \
    -DBUILD_TESTING=ON -DDEPORTMENT_SANITIZE=ON -DDEPORTMENT_FUZZ=ON
cmake --build "$out" -j "$(nproc)"
built=$(date +%s)
ctest --test-dir "$out" --output-on-failure -j "$(nproc)"
tested=$(date +%s)

# ---- seeds ----
game=$out/game
seeds=$out/fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"

# bundle OUT FILE...: the files one after another, cut marks between
# (tests/fuzz/fuzz.h).
bundle()
{
    to=$1
    shift
    : >"$to"
    first=1
    for f in "$@"; do
        [ $first = 1 ] || printf '\n--8<--\n' >>"$to"
        first=0
        cat "$f" >>"$to"
    done
}

mkdir -p "$seeds/picture" "$seeds/data" "$seeds/quiz" "$seeds/pack" \
    "$seeds/unpack" "$seeds/png"
cp "$game"/*.sqz "$seeds/picture/"
cp "$game"/*.qas "$game"/*.qax "$game"/*.ap "$game/et.das" "$seeds/data/"
cp -r data/questions data/careers data/remarks.txt "$seeds/pack/"
players=$src/tests/fuzz/seeds/player
for c in 0 2 5 7; do
    group=$(( c > 3 ? 1 : 0 ))
    bundle "$seeds/unpack/career$c" "$game/et$(( c * 4 + 1 )).qas" \
        "$game/et$group.qax" "$game/id$c.qas" "$game/id$c.qax" \
        "$game/car$c.ap" "$game/et.das"
    for p in "$players"/*; do
        bundle "$seeds/quiz/career$c-$(basename "$p")" \
            "$game/et$(( c * 4 + 1 )).qas" "$game/et$group.qax" \
            "$game/id$c.qas" "$game/id$c.qax" "$game/car$c.ap" \
            "$game/et.das" "$p"
    done
done
# Pictures as PNGs of every kind the converter reads.
for name in title place1 lady0 bos2; do
    "$out/deportment-sqz" decode "$game/$name.sqz" "$seeds/png/$name.png" \
        >/dev/null
done
cp data/desktop/deportment.png "$seeds/png/"
if command -v convert >/dev/null; then
    convert "$seeds/png/place1.png" -colors 4 "PNG8:$seeds/png/indexed.png"
    convert "$seeds/png/lady0.png" -colorspace Gray "$seeds/png/grey.png"
    convert "$seeds/png/bos2.png" -depth 16 -interlace PNG \
        "$seeds/png/deep.png"
    convert "$seeds/png/lady0.png" -alpha set -channel A -evaluate set 50% \
        "$seeds/png/alpha.png"
fi

# ---- fuzzing ----
logs=$out/fuzz/logs
rm -rf "$logs"
mkdir -p "$logs"
for t in $targets; do
    corpus=$out/fuzz/corpus/$t
    crashes=$out/fuzz/crashes/$t
    rm -rf "$crashes"
    mkdir -p "$corpus" "$crashes"
    dirs="$corpus"
    for d in "$seeds/$t" "$src/tests/fuzz/seeds/$t" \
        "$src/tests/fuzz/regressions/$t"; do
        [ -d "$d" ] && dirs="$dirs $d"
    done
    # The roster reads player files too.
    [ "$t" != roster ] || dirs="$dirs $players"
    (
        # Every input kept is run first: a fault found before must be gone.
        rc=0
        # shellcheck disable=SC2086
        "$out/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -dict="$src/tests/fuzz/fuzz.dict" \
            -artifact_prefix="$crashes/" -print_final_stats=1 \
            $dirs >"$logs/$t.log" 2>&1 || rc=$?
        echo $rc >"$logs/$t.rc"
    ) &
done
wait

passed=0
failed=0
for t in $targets; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log")
    if [ "$(cat "$logs/$t.rc")" = 0 ]; then
        passed=$((passed + 1))
        echo "fuzz $t: ${runs:-0} inputs in ${seconds} s, no fault"
    else
        failed=$((failed + 1))
        echo "fuzz $t: FAULT; the log's end ($logs/$t.log):"
        tail -n 40 "$logs/$t.log"
        echo "its input:" "$out/fuzz/crashes/$t"/*
    fi
done
done_at=$(date +%s)
echo "sanitizer build $((built - start)) s, its tests $((tested - built)) s," \
    "fuzzing $((done_at - tested)) s"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
