#!/usr/bin/env bash
# Runs every test: the native build with warnings as errors, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, the Debian package,
# a bounded fuzzing run, a short benchmark run, and the Windows programs and
# their zip under Wine. With JWasm (see jwasm.sh) the class files go through
# the assembler too.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/jwasm.sh"
cd "$(repo_root)"

ensure_packages $NATIVE_PACKAGES
jwasm_find_source

for preset in ci sanitize; do
    echo "== $preset =="
    jwasm=$(jwasm_for_build "build/$preset")
    cmake --preset "$preset" -DQUORVEX_JWASM="$jwasm" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== Debian package =="
bash scripts/test-deb.sh

echo "== fuzz =="
bash scripts/fuzz.sh "${QUORVEX_FUZZ_SECONDS:-60}"

echo "== benchmark (short run) =="
bash scripts/bench.sh --benchmark_min_time=0.01

if [ -f scripts/test-windows.sh ]; then
    echo "== windows =="
    bash scripts/test-windows.sh
fi
echo "All tests passed."
