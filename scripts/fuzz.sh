#!/bin/sh
# Builds the fuzz preset and runs the description fuzzer for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS]   (default 60)
# Fails on any crash, sanitizer report, leak or hang.
set -eu

seconds=${1:-60}
cd "$(dirname "$0")/.."

cmake --preset fuzz
cmake --build --preset fuzz --target description_fuzz

work=build/fuzz/fuzzing
mkdir -p "$work/corpus" "$work/artifacts"
exec build/fuzz/fuzz/description_fuzz \
    -max_total_time="$seconds" \
    -timeout=10 \
    -detect_leaks=1 \
    -print_final_stats=1 \
    -dict=fuzz/description.dict \
    -artifact_prefix="$work/artifacts/" \
    "$work/corpus" fuzz/corpus examples
