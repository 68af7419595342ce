#!/bin/sh
# Runs each fuzz target of the document readers over its corpus: the document test fixtures, its
# seeds and every input a fuzzing run has found (tests/documents/fuzz/finds/<target>/), all of which
# are run first. A crash, a leak, a timeout or undefined behaviour fails.
#
# Usage: scripts/run-fuzzers.sh <fuzz build folder> fixed [inputs]
#   (`make test`) then a fixed number of inputs per target from a fixed seed, not a time from a
#   random start: what it finds depends on the code, not on the machine's speed or chance. Whole
#   documents, which take longer each, get a share of the count.
# Usage: scripts/run-fuzzers.sh <fuzz build folder> random [seconds in all]
#   (`make fuzz`) then fuzzing from a random start for the time; the readers of whole documents get
#   the larger shares. What it finds is written into the target's finds, which every later run
#   replays: add the file to the repository with the mend.
set -eu
build=$(cd "$1" && pwd)
mode=$2
root=$(cd "$(dirname "$0")/.." && pwd)
fixtures=$root/tests/documents/fixtures
fuzz=$root/tests/documents/fuzz
seed=1

case $mode in
fixed) budget=${3:-4000} ;;
random) budget=${3:-60} ;;
*)
    echo "usage: $0 <fuzz build folder> fixed [inputs] | random [seconds]" >&2
    exit 2
    ;;
esac

# run <target> <inputs or seconds> <corpus file>...
run() {
    target=$1
    amount=$2
    shift 2
    corpus=$build/corpus/$target
    finds=$fuzz/finds/$target
    rm -rf "$corpus"
    mkdir -p "$corpus" "$finds" "$build/artifacts"
    cp "$@" "$corpus/"
    files=$#
    for find in "$finds"/*; do
        [ -f "$find" ] || continue
        cp "$find" "$corpus/find-$(basename "$find")"
        files=$((files + 1))
    done
    if [ "$mode" = fixed ]; then
        # The corpus is run in full before the count of runs is looked at; the count includes it.
        echo "Fuzzing $target: $files inputs of its corpus, then $amount from seed $seed"
        set -- -seed=$seed -runs=$((files + amount)) -artifact_prefix="$build/artifacts/$target-"
    else
        echo "Fuzzing $target: $files inputs of its corpus, then for $amount s from a random start"
        set -- -max_total_time="$amount" -artifact_prefix="$finds/"
    fi
    # One process per corpus: nothing else adds to it, so it is not read again every second. Slow
    # inputs are not kept as finds: only the timeout fails.
    "$build/bin/$target" "$@" -timeout=10 -report_slow_units=100000 -rss_limit_mb=2048 \
        -print_final_stats=1 -reload=0 -dict="$fuzz/documents.dict" "$corpus" \
        >"$build/$target.log" 2>&1 || {
        tail -n 60 "$build/$target.log"
        if [ "$mode" = random ]; then
            echo "$target failed; its log is $build/$target.log, and the input is kept in $finds/" >&2
        else
            echo "$target failed; its log is $build/$target.log" >&2
        fi
        exit 1
    }
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" || true
}

if [ "$mode" = fixed ]; then
    part=$budget
    documents=$((budget / 2))
    sessions=$((budget / 4))
else
    part=$((budget / 5))
    rest=$((budget - 2 * part))
    documents=$((rest - rest / 2))
    sessions=$((rest / 2))
fi
run fuzz_model_inputs $part "$fixtures/model_inputs_golden.txt" "$fuzz"/seeds/*.txt
run fuzz_feed_rows $part "$fixtures"/rows_*.txt "$fixtures/ration_current.txt"
run fuzz_session_files $sessions "$fixtures"/Session*.ssn
run fuzz_feedbank_files $documents "$fixtures"/*.fdb "$fixtures"/*.mix
