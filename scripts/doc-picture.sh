#!/usr/bin/env bash
# Takes the pictures of the HTML reference as headless Chromium draws them:
# the page of the worked example, Point with its documentation fields
# filled, into docs/images/reference-point.png for the command-line guide;
# and the index of a small hierarchy with its diagram, into
# docs/images/reference-hierarchy.png for the README.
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

# Shape is abstract; Square leaves its Draw without an override; Window,
# Button's parent, is not in the set.
descriptions="$work/hierarchy"
mkdir -p "$descriptions"
echo '{"class": "Shape", "abstract": true, "description": "Something that can be drawn.", "methods": [{"name": "Area", "abstract": true}, {"name": "Draw", "proto": ", :DWORD", "abstract": true}]}' >"$descriptions/Shape.json"
echo '{"class": "Circle", "parent": "Shape", "description": "A round shape.", "methods": [{"name": "Area", "override": true}, {"name": "Draw", "override": true}]}' >"$descriptions/Circle.json"
echo '{"class": "Ring", "parent": "Circle", "description": "A circle with a hole.", "methods": [{"name": "Draw", "override": true}]}' >"$descriptions/Ring.json"
echo '{"class": "Square", "parent": "Shape", "description": "Four equal sides.", "methods": [{"name": "Area", "override": true}]}' >"$descriptions/Square.json"
echo '{"class": "Button", "parent": "Window", "description": "A control that can be pressed.", "methods": [{"name": "Press"}]}' >"$descriptions/Button.json"
build/ci/src/cli/quorvex "$descriptions"/{Shape,Circle,Ring,Square,Button}.json -o "$descriptions/classes" >/dev/null
build/ci/src/cli/quorvex doc "$work"/hierarchy/classes/*.asm -o "$work/hierarchy/reference" >/dev/null

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
# picture PAGE SIZE PNG
picture() {
    /usr/bin/chromium --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$profile" "${sandbox[@]}" \
        --hide-scrollbars --window-size="$2" --screenshot="$PWD/$3" "file://$PWD/$1" \
        >"$work/chromium.log" 2>&1 || { cat "$work/chromium.log" >&2; exit 1; }
    echo "$3"
}
picture "$work/reference/Point.html" 1000,1650 docs/images/reference-point.png
picture "$work/hierarchy/reference/index.html" 1000,560 docs/images/reference-hierarchy.png
