#!/usr/bin/env bash
# Generates the worked example, examples/point.json, into the current folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
here=$(pwd)
root=$(repo_root)

ensure_packages $NATIVE_PACKAGES
(cd "$root" && cmake --preset native >/dev/null)
cmake --build "$root/build/native" --target quorvex >/dev/null
"$root/build/native/src/cli/quorvex" "$root/examples/point.json" -o "$here"
