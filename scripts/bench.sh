#!/bin/sh
# Builds the native preset (RelWithDebInfo) and runs the benchmarks.
# Extra arguments go to the benchmark binary, e.g. --benchmark_min_time=2
# or --benchmark_filter=Memory.
set -eu
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build build/native --target quorvex_bench >&2
exec build/native/bench/quorvex_bench "$@"
