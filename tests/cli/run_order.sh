#!/usr/bin/env bash
# A run of a hierarchy, in any order, writes the bytes that one run per
# class, root first, writes; --update, --diff and --check of a run take each
# ancestor from the run; --strict weighs the whole hierarchy before anything
# is written; and a loop of parents among the descriptions writes nothing.
#
#   run_order.sh QUORVEX EXAMPLES WORK_FOLDER
set -euo pipefail
quorvex=$1 examples=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "$*" >&2; exit 1; }
cp "$examples/shape.json" "$examples/circle.json" "$examples/point.json" .
cat >ring.json <<'JSON'
{"class": "Ring", "parent": "Circle", "methods": [{"name": "Area", "override": true}, {"name": "Draw", "override": true}]}
JSON
# Shape's Draw takes another parameter: the overrides below it change.
sed 's/"Draw", "proto": ", :DWORD"/"Draw", "proto": ", :DWORD, :DWORD"/' shape.json >shape_wider.json
# An older Shape, without Draw, in the output folder and in an -I folder.
sed 's/"Draw"/"Paint"/' shape.json >shape_old.json
"$quorvex" shape_old.json -o lib >/dev/null
root_first() {  # FOLDER OPTION... -- DESCRIPTION...
    local folder=$1 && shift
    local options=() && while [ "$1" != -- ]; do options+=("$1") && shift; done && shift
    for description in "$@"; do "$quorvex" "$description" -o "$folder" "${options[@]}" >/dev/null; done
}
root_first root -- shape.json circle.json ring.json point.json

# A row: its name and the run's descriptions in order.
while read -r name order; do
    rm -rf out && mkdir out
    [ "$name" != stale_parent ] || cp lib/Shape.asm out/
    status=0
    # shellcheck disable=SC2086
    "$quorvex" $order -o out -I lib >/dev/null 2>err || status=$?
    [ "$status" = 0 ] && [ ! -s err ] || fail "$name: status $status: $(cat err)"
    diff -r root out >/dev/null || fail "$name: the run wrote other bytes than runs of one class, root first"
done <<'ROWS'
root_first shape.json circle.json ring.json point.json
children_first ring.json circle.json shape.json point.json
shuffled circle.json point.json ring.json shape.json
stale_parent ring.json point.json circle.json shape.json
ROWS

# --update of a run, children first, is --update of one class after another, root first.
rm -rf updated updated_root && cp -r root updated && cp -r root updated_root
root_first updated_root --update -- shape_wider.json circle.json ring.json point.json
"$quorvex" ring.json point.json circle.json shape_wider.json -o updated --update >/dev/null
diff -r updated_root updated >/dev/null || fail "--update: the run updated other bytes than runs of one class, root first"

# --check and --diff see the overrides that the run's Shape changes, and write nothing.
rm -rf checked && cp -r root checked
status=0
"$quorvex" ring.json circle.json shape_wider.json -o checked --check --diff >diff.out 2>err || status=$?
[ "$status" = 3 ] || fail "--check: status $status"
grep -q "^+Circ_Draw_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD, B:DWORD$" diff.out &&
    grep -q "^+Ring_Draw_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD, B:DWORD$" diff.out ||
    fail "--diff does not show the overrides' new parameters: $(cat diff.out)"
grep -q "checked/Circle.asm: no longer matches its ancestors: Draw: " err || fail "--check: $(cat err)"
diff -r root checked >/dev/null || fail "--check wrote"

# --strict: a child that redeclares its parent's method in the same run.
cat >kid.json <<'JSON'
{"class": "Kid", "parent": "Shape", "methods": [{"name": "Draw", "proto": ", :DWORD"}]}
JSON
status=0
"$quorvex" kid.json shape.json -o strict --strict >/dev/null 2>err || status=$?
[ "$status" = 2 ] && grep -q "the method \"Draw\" is already a method of the ancestor Shape (strict/Shape.asm)" err ||
    fail "--strict: status $status: $(cat err)"
[ ! -e strict ] || fail "--strict wrote"

# A loop of parents, with a child hanging from it.
printf '{"class": "%s", "parent": "%s", "methods": [{"name": "Go"}]}\n' Yin Yang >yin.json
printf '{"class": "%s", "parent": "%s", "methods": [{"name": "Go"}]}\n' Yang Yin >yang.json
printf '{"class": "%s", "parent": "%s", "methods": [{"name": "Go"}]}\n' Kid Yin >kid.json
status=0
"$quorvex" point.json kid.json yang.json yin.json -o loop >/dev/null 2>err || status=$?
[ "$status" = 2 ] && [ "$(cat err)" = 'yang.json:1:29: error: parent: the parents form a loop: Yang (yang.json) -> Yin (yin.json) -> Yang (yang.json) [parent-loop]
quorvex: with a loop of parents, nothing was written for any description' ] || fail "loop: status $status: $(cat err)"
[ ! -e loop ] || fail "a loop wrote"
echo "A run of a hierarchy in any order writes what runs of one class, root first, write; a loop writes nothing."
