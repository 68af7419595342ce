#!/bin/sh
# Runs the on-screen cases (the onscreen.* entries and the screenshot programs) ROUNDS times over
# while every core is kept busy by a loop of its own, and says how many failed. Each case waits for
# what it needs with a generous limit, so a loaded machine (CI's own, with the rest of the suite
# beside the on-screen cases) makes them slower, never failed.
#
#   scripts/onscreen-under-load.sh [ROUNDS] [BUILD]    (defaults: 5, build)
#
# BUILD must be built already (make build). JOBS (default: the cores) sets ctest's parallel cases,
# LOADERS (default: the cores) the busy loops.
set -u

rounds="${1:-5}"
build="${2:-build}"
cores=$(nproc)
jobs="${JOBS:-$cores}"
loaders="${LOADERS:-$cores}"
cases='^onscreen\.|_screenshots$'

if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "No built tree in $build: run 'make build' first." >&2
    exit 2
fi

. "$(dirname "$0")/busy-loops.sh"
trap stop_load EXIT
trap 'exit 130' INT TERM
start_load "$loaders"
echo "$loaders busy loops on $cores cores; $rounds rounds of the on-screen cases, $jobs at a time"

log=$(mktemp)
total=0
failed=0
round=1
while [ "$round" -le "$rounds" ]; do
    start=$(date +%s)
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest -R "$cases" -j "$jobs" --output-on-failure) >"$log" 2>&1
    ran=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log")
    bad=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log")
    [ -n "$ran" ] || { echo "round $round: ctest ran nothing"; cat "$log"; exit 2; }
    echo "round $round: $bad of $ran failed ($(($(date +%s) - start)) s, load $(cut -d' ' -f1-3 /proc/loadavg))"
    if [ "$bad" -gt 0 ]; then
        sed -n '/The following tests FAILED/,$p' "$log"
        cp "$log" "$build/onscreen-under-load-round-$round.log"
        echo "  (output kept in $build/onscreen-under-load-round-$round.log)"
    fi
    total=$((total + ran))
    failed=$((failed + bad))
    round=$((round + 1))
done
rm -f "$log"
echo "$failed of $total case runs failed in $rounds rounds"
[ "$failed" -eq 0 ]
