#!/usr/bin/env bash
# --depfile over a parent and its child, into a folder whose name has a
# blank: each class file's rule names its description, and the child's the
# parent's class file that was read for it.
#
#   depfile.sh QUORVEX EXAMPLES WORK_FOLDER
set -euo pipefail
quorvex=$1 examples=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
cp "$examples/shape.json" "$examples/circle.json" .
# The child's overrides need the parent's class file in place.
"$quorvex" shape.json -o "out dir" >/dev/null
"$quorvex" shape.json circle.json -o "out dir" --depfile deps.d >/dev/null
expected='out\ dir/Shape.asm: \
  shape.json
out\ dir/Circle.asm: \
  circle.json \
  out\ dir/Shape.asm'
[ "$(cat deps.d)" = "$expected" ] || { echo "deps.d holds:"; cat deps.d; exit 1; }
# A description that fails has no rule; the others keep theirs.
echo '{' >circle.json
status=0
"$quorvex" shape.json circle.json -o "out dir" --depfile deps.d >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] && [ "$(cat deps.d)" = 'out\ dir/Shape.asm: \
  shape.json' ] || { echo "status $status, deps.d holds:"; cat deps.d; exit 1; }
echo "The depfile names each class file's description and the ancestors' class files read."
