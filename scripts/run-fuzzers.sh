#!/bin/sh
# Runs each fuzz target of the document readers for a bounded time, starting from a seed corpus of
# the document test fixtures. A crash, a leak or undefined behaviour fails, and the input that
# caused it is kept in the build folder's artifacts/. The readers of whole documents, which store
# what they read in a working database, get the larger shares of the time.
# Usage: scripts/run-fuzzers.sh <fuzz build folder> [seconds in all]
set -eu
build=$(cd "$1" && pwd)
total=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
fixtures=$root/tests/documents/fixtures
fuzz=$root/tests/documents/fuzz
mkdir -p "$build/artifacts"

run() {
    target=$1
    seconds=$2
    shift 2
    corpus=$build/corpus/$target
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$@" "$corpus/"
    echo "Fuzzing $target for $seconds s"
    # One process per corpus: nothing else adds to it, so it is not read again every second.
    "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -reload=0 \
        -dict="$fuzz/documents.dict" -artifact_prefix="$build/artifacts/$target-" "$corpus" \
        >"$build/$target.log" 2>&1 || {
        tail -n 60 "$build/$target.log"
        echo "$target failed; its log is $build/$target.log" >&2
        exit 1
    }
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" || true
}

part=$((total / 5))
documents=$((total - 2 * part))
run fuzz_model_inputs $part "$fixtures/model_inputs_golden.txt" "$fuzz"/seeds/*.txt
run fuzz_feed_rows $part "$fixtures"/rows_*.txt "$fixtures/ration_current.txt"
run fuzz_session_files $((documents / 2)) "$fixtures"/Session*.ssn
run fuzz_feedbank_files $((documents - documents / 2)) "$fixtures"/*.fdb "$fixtures"/*.mix
