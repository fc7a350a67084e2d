#!/usr/bin/env bash
# Builds Quorvex.exe and starts it under Wine on the current display. With no
# display, says so and generates the worked example, examples/point.json,
# into the current folder with the command-line generator instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
here=$(pwd)
root=$(repo_root)

if [ -z "${DISPLAY:-}" ]; then
    echo "No display (DISPLAY is not set), so Quorvex.exe can't be shown."
    echo "Generating the worked example with the command-line generator instead."
    ensure_packages $NATIVE_PACKAGES
    (cd "$root" && cmake --preset native >/dev/null)
    cmake --build "$root/build/native" --target quorvex >/dev/null
    "$root/build/native/src/cli/quorvex" "$root/examples/point.json" -o "$here"
    exit 0
fi

source "$root/scripts/wine.sh"
ensure_packages $WINDOWS_PACKAGES
(cd "$root" && cmake --preset mingw >/dev/null)
cmake --build "$root/build/mingw" --target Quorvex >/dev/null
wine_use_build "$root/build/mingw"
wine_prefix_ready
trap wine_stop_server EXIT
wine_start_server
echo "Starting Quorvex.exe under Wine on $DISPLAY; close its window to end."
echo "Its trace lines appear below. The save folder C:\\ is $WINEPREFIX/drive_c/."
wine "$root/build/mingw/bin/Quorvex.exe"
