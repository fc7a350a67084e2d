#!/usr/bin/env bash
# The classes below a change: for each change above Ring (Shape -> Circle ->
# Ring), the run that writes it names Ring.asm in a note, which --strict
# lets pass, `refresh --check` names Ring.asm, `refresh --diff` shows the change,
# `refresh` writes what --update of Ring's own description writes, keeping
# the hand edits, and nothing is left to refresh after it. Then the refusals
# that --update has: a conflict, another class in the file, a missing ancestor.
#
#   refresh.sh QUORVEX WORK_FOLDER
set -euo pipefail
quorvex=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "$*" >&2; exit 1; }

cat >shape.json <<'JSON'
{"class": "Shape", "methods": [{"name": "Area", "proto": ""}, {"name": "Draw", "proto": ", :DWORD"}, {"name": "Move", "proto": ", :DWORD, :DWORD"}]}
JSON
cat >circle.json <<'JSON'
{"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "override": true}, {"name": "Grow", "proto": ", :DWORD"}]}
JSON
cat >ring.json <<'JSON'
{"class": "Ring", "parent": "Circle", "methods": [{"name": "Area", "override": true}, {"name": "Spin", "proto": ", :DWORD"}]}
JSON
# The changes, each made to Shape's or Circle's description.
sed 's/{"name": "Grow"/{"name": "Move", "override": true}, {"name": "Grow"/' circle.json >circle_override_added.json
sed 's/{"name": "Draw", "override": true}, //' circle.json >circle_override_removed.json
sed 's/"Area", "proto": ""/"Area", "proto": ", :DWORD"/' shape.json >shape_proto_changed.json
sed 's/"Draw"/"Paint"/' shape.json >shape_method_renamed.json
sed 's/"Draw"/"Paint"/' circle.json >circle_method_renamed.json

# Hand edits in both of Ring's procedures: after the line that starts one.
hand_edit() {  # FILE
    sed -i -e '/^Ring_Spin_Funct  PROC/{n;s/$/\n   inc eax    ; Spin by hand/}' \
        -e '/^Ring_Area_Funct  PROC/{n;s/$/\n   mov eax, 3    ; Area by hand/}' "$1"
    [ "$(grep -c 'by hand' "$1")" = 2 ] || fail "the hand edits were not made in $1"
}
fresh() {  # FOLDER
    rm -rf "$1" && "$quorvex" shape.json circle.json ring.json -o "$1" >/dev/null && hand_edit "$1/Ring.asm"
}

# A row: its name, the descriptions that change (joined by commas), and a
# line that the refresh adds (+) to Ring.asm or takes (-) from it.
while read -r name changes line; do
    fresh out
    IFS=, read -ra change <<<"$changes"
    "$quorvex" "${change[@]}" -o out --update --strict >/dev/null 2>err || fail "$name: the change failed: $(cat err)"
    grep -q "^out/Ring.asm: note: no longer matches its ancestors: .*; quorvex refresh out/Ring.asm brings it up to date$" err &&
        [ "$(wc -l <err)" = 1 ] || fail "$name: the note: $(cat err)"
    rm -rf expected && cp -r out expected
    "$quorvex" ring.json -o expected --update >/dev/null 2>&1 || fail "$name: --update of ring.json failed"
    cp out/Ring.asm before.asm

    status=0
    "$quorvex" refresh --check out >check.out 2>err || status=$?
    [ "$status" = 3 ] || fail "$name: refresh --check: status $status: $(cat err)"
    grep -q "^quorvex: out/Ring.asm: no longer matches its ancestors: " err || fail "$name: --check: $(cat err)"
    ! grep -q "Shape.asm\|Circle.asm" err || fail "$name: --check names a file that is up to date: $(cat err)"
    [ ! -s check.out ] || fail "$name: --check printed $(cat check.out)"
    "$quorvex" refresh --diff out >diff.out 2>err || fail "$name: refresh --diff: $(cat err)"
    grep -qxF -- "$line" diff.out || fail "$name: --diff does not show $line: $(cat diff.out)"
    cmp -s before.asm out/Ring.asm || fail "$name: --check or --diff wrote"

    "$quorvex" refresh out >written 2>err || fail "$name: refresh: $(cat err)"
    [ "$(cat written)" = out/Ring.asm ] || fail "$name: refresh wrote $(cat written)"
    cmp -s expected/Ring.asm out/Ring.asm || fail "$name: refresh wrote other bytes than --update of ring.json"
    holds=0 && grep -qxF -- "${line:1}" out/Ring.asm || holds=$?
    [ "$holds" = "$([ "${line:0:1}" = + ] && echo 0 || echo 1)" ] || fail "$name: the refreshed file and $line"
    [ "$(grep -c 'by hand' out/Ring.asm)" = 2 ] || fail "$name: a hand edit was lost"
    "$quorvex" refresh --check out >/dev/null 2>err || fail "$name: still stale after refresh: $(cat err)"
    "$quorvex" "${change[@]}" -o out --update >/dev/null 2>err && [ ! -s err ] || fail "$name: a note after refresh: $(cat err)"
done <<'ROWS'
override_added circle_override_added.json +   mov [edi].Move, offset Circ_Move_Funct    ; override of Circle
override_removed circle_override_removed.json -   mov [edi].Draw, offset Circ_Draw_Funct    ; override of Circle
proto_changed shape_proto_changed.json +Ring_Area_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD
method_renamed shape_method_renamed.json,circle_method_renamed.json +   mov [edi].Paint, offset Circ_Paint_Funct    ; override of Circle
ROWS

# An override of a method renamed above it: only its description can follow.
fresh out
"$quorvex" shape_method_renamed.json -o out --update >/dev/null 2>err
grep -qxF 'out/Circle.asm: note: no longer matches its ancestors: no ancestor has a method "Draw" to override (files read: out/Shape.asm); its description must follow, then --update brings it up to date' err ||
    fail "an override of a renamed method: $(cat err)"

# Refused as --update refuses, each told with its line and nothing written
# for it: a hand edit where the change goes, a file named for another class,
# and classes whose ancestor is found only with -I: one that overrides, and
# Kid, which only stores Circle's overrides, and would lose them.
fresh out
echo '{"class": "Kid", "parent": "Circle", "methods": [{"name": "Go", "proto": ""}]}' >kid.json
"$quorvex" circle_override_added.json kid.json -o out --update >/dev/null 2>&1
mkdir -p other alone && cp out/Ring.asm other/Hoop.asm && cp out/Ring.asm out/Kid.asm alone/
sed -i 's/^   mov \[edi\]\.Draw, offset Circ_Draw_Funct .*$/&\n   xor eax, eax    ; by hand, where the store goes/' out/Ring.asm
cp out/Ring.asm before.asm && cp alone/Ring.asm alone_before.asm && cp alone/Kid.asm kid_before.asm
status=0
"$quorvex" refresh out other/Hoop.asm alone >/dev/null 2>err || status=$?
[ "$status" = 2 ] || fail "refusals: status $status: $(cat err)"
grep -q "^out/Ring.asm:[0-9]*: error: conflict in Ring_Init: .*\[update-conflict\]$" err &&
    grep -q "^other/Hoop.asm:[0-9]*: error: the file holds the class \"Ring\", not the class its name \"Hoop.asm\" gives$" err &&
    grep -q "^alone/Kid.asm:[0-9]*: error: cannot be brought up to date: the class file of \"Circle\" is needed; Circle.asm was not found (looked in alone) \[missing-ancestor\]$" err &&
    grep -q "^alone/Ring.asm:[0-9]*: error: cannot override \"Area\": the class file of Circle is needed; Circle.asm was not found (looked in alone) \[missing-ancestor\]$" err ||
    fail "refusals: $(cat err)"
cmp -s before.asm out/Ring.asm && cmp -s alone_before.asm alone/Ring.asm && cmp -s alone_before.asm other/Hoop.asm &&
    cmp -s kid_before.asm alone/Kid.asm ||
    fail "a refused file was written"
"$quorvex" refresh -I out alone/Ring.asm >written 2>err || fail "-I: $(cat err)"
[ "$(cat written)" = alone/Ring.asm ] && grep -qxF "   mov [edi].Move, offset Circ_Move_Funct    ; override of Circle" alone/Ring.asm ||
    fail "-I: the ancestor in out was not taken: $(cat written) $(cat err)"
echo "refresh brings each stale descendant up to date, keeping its hand edits, and refuses what --update refuses."
