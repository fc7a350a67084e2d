#!/usr/bin/env bash
# Runs a Windows program under Wine in the build folder's prefix:
#   wine-run.sh BUILD_DIR PROGRAM.exe ARGS...
# CMake uses it to run the Windows tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
build=$1
shift
wine_use_build "$build"
wine_prefix_ready
wine_start_server
# A Windows program that fails, or faults on the Windows side, exits with a
# code. Only Wine's own Unix process dies of a signal: it was once seen to
# do so while a passing test program exited. Then the program runs once more.
status=0
wine "$@" || status=$?
if [ "$status" -gt 128 ]; then
    echo "wine-run.sh: Wine died of signal $((status - 128)) running $1; running it once more" >&2
    status=0
    wine "$@" || status=$?
fi
exit "$status"
