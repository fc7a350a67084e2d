#!/bin/sh
# Builds the fuzz preset and runs each fuzz target for a bounded time:
# description_fuzz (load, fill the lists, write into memory) and cli_fuzz
# (the whole command-line path in process, with the trace checked).
# Usage: scripts/fuzz.sh [SECONDS] [MAX_LEN]
#   SECONDS  the whole run, shared evenly by the targets (default 60)
#   MAX_LEN  the longest input tried, in bytes (default 4096); raise it to
#            reach code that depends on size, such as long texts and tokens
# Fails on any crash, sanitizer report, leak or hang.
set -eu

seconds=${1:-60}
max_len=${2:-4096}
cd "$(dirname "$0")/.."

cmake --preset fuzz
cmake --build --preset fuzz --target description_fuzz cli_fuzz

for target in description_fuzz cli_fuzz; do
    work=build/fuzz/fuzzing/$target
    mkdir -p "$work/corpus" "$work/artifacts"
    build/fuzz/fuzz/$target \
        -max_total_time=$(( (seconds + 1) / 2 )) \
        -max_len="$max_len" \
        -timeout=10 \
        -detect_leaks=1 \
        -print_final_stats=1 \
        -dict=fuzz/description.dict \
        -artifact_prefix="$work/artifacts/" \
        "$work/corpus" fuzz/corpus examples
done
