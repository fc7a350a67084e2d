#!/usr/bin/env bash
# Takes the command-line guide's picture of the HTML reference: the page of
# the worked example, Point with its documentation fields filled, as
# headless Chromium draws it, into docs/images/reference-point.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$(repo_root)"

ensure_packages $NATIVE_PACKAGES $DOC_PICTURE_PACKAGES
cmake --preset ci >/dev/null
cmake --build --preset ci --target quorvex

work=build/doc-picture
rm -rf "$work"
mkdir -p "$work"
build/ci/src/cli/quorvex examples/point_documented.json -o "$work" >/dev/null
build/ci/src/cli/quorvex doc "$work/Point.asm" -o "$work/reference" >/dev/null

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
/usr/bin/chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" "${sandbox[@]}" \
    --hide-scrollbars --window-size=1000,1560 \
    --screenshot="$PWD/docs/images/reference-point.png" "file://$PWD/$work/reference/Point.html" \
    >"$work/chromium.log" 2>&1 || { cat "$work/chromium.log" >&2; exit 1; }
echo "docs/images/reference-point.png"
