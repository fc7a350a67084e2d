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
exec wine "$@"
