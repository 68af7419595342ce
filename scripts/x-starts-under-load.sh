#!/bin/sh
# Starts the screenshot programs' X display (Xvfb, the openbox window manager and a program that
# does nothing, through tests/tables/qt/screenshots/on_x_server.sh) STARTS times, AT_ONCE at a
# time, while a busy loop on every core keeps the machine loaded, and says how many starts failed
# and how many hung (still running after HANG seconds, then ended); a start that came up only on
# another display (its first did not answer) counts as retried.
#
#   scripts/x-starts-under-load.sh [STARTS] [AT_ONCE]    (defaults: 2000, 8)
#
# LOADERS (default: the cores) sets the busy loops, HANG (default: 600, the screenshot entries'
# ctest limit) the seconds after which a start counts as hung, RUNNER the script started.
set -u

starts="${1:-2000}"
at_once="${2:-8}"
loaders="${LOADERS:-$(nproc)}"
hang="${HANG:-600}"
runner="${RUNNER:-$(cd "$(dirname "$0")/.." && pwd)/tests/tables/qt/screenshots/on_x_server.sh}"

work=$(mktemp -d)
. "$(dirname "$0")/busy-loops.sh"
trap 'stop_load; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
start_load "$loaders"
echo "$loaders busy loops on $(nproc) cores; $starts starts of $runner, $at_once at a time"

begin=$(date +%s)
# Each start writes its status to a file of its own, and its output where it said anything.
export runner hang work
seq "$starts" | xargs -P "$at_once" -I{} sh -c '
    timeout -k 10 "$hang" "$runner" /bin/true >"$work/{}.out" 2>&1
    status=$?
    echo "$status" >"$work/{}.status"
    [ "$status" -eq 0 ] && [ ! -s "$work/{}.out" ] && rm -f "$work/{}.out"
    exit 0'
wall=$(($(date +%s) - begin))

failed=0
hung=0
for f in "$work"/*.status; do
    status=$(cat "$f")
    case "$status" in
    0) ;;
    124 | 137) hung=$((hung + 1)) ;;
    *) failed=$((failed + 1)) ;;
    esac
done
ran=$(ls "$work"/*.status | wc -l)
retried=$(grep -l "Starting another display" "$work"/*.out 2>/dev/null | wc -l)
for out in "$work"/*.out; do
    [ -e "$out" ] || continue
    echo "--- start $(basename "$out" .out), status $(cat "${out%.out}.status"):"
    cat "$out"
done
echo "$ran starts: $failed failed, $hung hung, $retried retried; $wall s wall time (load $(cut -d' ' -f1-3 /proc/loadavg))"
[ "$failed" -eq 0 ] && [ "$hung" -eq 0 ] && [ "$ran" -eq "$starts" ]
