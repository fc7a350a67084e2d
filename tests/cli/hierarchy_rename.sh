#!/usr/bin/env bash
# --update --rename in a run of a hierarchy renames the method in every class
# file that declares or overrides it, keeping the hand edits; a descendant
# in the output folder outside the run draws rename-left-behind.
#
#   hierarchy_rename.sh QUORVEX EXAMPLES ASM_TESTS WORK_FOLDER
set -euo pipefail
quorvex=$1 examples=$2 asm=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "$*" >&2; exit 1; }
cp "$examples/shape.json" "$examples/circle.json" "$asm/animal.json" "$asm/dog.json" .
cat >ring.json <<'JSON'
{"class": "Ring", "parent": "Circle", "methods": [{"name": "Area", "override": true}, {"name": "Draw", "override": true}]}
JSON
for name in shape circle ring animal dog; do
    sed 's/"Draw"/"Paint"/; s/"Speak"/"Talk"/' $name.json >new_$name.json
done
# A line of the user's in each procedure of the method.
edit() {  # FOLDER METHOD
    for file in "$1"/*.asm; do
        awk -v method="$2" '{ print } $1 ~ "_" method "_Funct$" && $2 == "PROC" { proc = 1; next }
            proc && /SetObject edi/ { print "   nop    ; by hand"; proc = 0 }' "$file" >"$file.new"
        mv "$file.new" "$file"
    done
}

# A row: name, status, what standard error holds (empty: nothing), the
# descriptions written first, the method, the descriptions and options of
# the run, and the hand-edited files that the run must have left as they were
# (empty: the run's files must be the new descriptions' with the hand edits).
while IFS='|' read -r name status said before method run kept; do
    rm -rf out fresh && mkdir out
    # shellcheck disable=SC2086
    "$quorvex" $before -o out >/dev/null
    edit out "$method"
    cp -r out edited
    code=0
    # shellcheck disable=SC2086
    "$quorvex" -o out --update $run >/dev/null 2>err || code=$?
    [ "$code" = "$status" ] || fail "$name: status $code: $(cat err)"
    if [ -z "$said" ]; then [ ! -s err ] || fail "$name: $(cat err)"
    else grep -qF -- "$said" err || fail "$name: standard error: $(cat err)"; fi
    if [ -n "$kept" ]; then
        for file in $kept; do cmp -s "out/$file" "edited/$file" || fail "$name: $file changed"; done
    else
        # shellcheck disable=SC2086
        "$quorvex" -o fresh $(printf '%s\n' $run | grep '\.json$') >/dev/null
        for file in out/*.asm; do
            [ "$(grep -c '; by hand' "$file")" = "$(grep -c '; by hand' "edited/${file#out/}")" ] ||
                fail "$name: $file lost its hand edit"
            grep -v '; by hand' "$file" | cmp -s - "fresh/${file#out/}" ||
                fail "$name: $file is not what the renamed descriptions generate: $(grep -v '; by hand' "$file" | diff - "fresh/${file#out/}")"
        done
    fi
    rm -rf edited
done <<'ROWS'
declared_and_overridden_children_first|0||shape.json circle.json ring.json|Draw|new_ring.json new_circle.json new_shape.json --rename Draw=Paint|
abstract_and_its_override|0||animal.json dog.json|Speak|new_dog.json new_animal.json --rename Speak=Talk|
descendant_outside_the_run_warned|0|warning: out/Ring.asm overrides "Draw", which --rename Draw=Paint renames, but its class Ring is not in the run: give its description in the same run [rename-left-behind]|shape.json circle.json ring.json|Draw|new_shape.json new_circle.json --rename Draw=Paint|Ring.asm
descendant_outside_the_run_refused_by_strict|2|with --strict, nothing was written for any description|shape.json circle.json ring.json|Draw|new_shape.json new_circle.json --strict --rename Draw=Paint|Shape.asm Circle.asm Ring.asm
no_file_of_the_run_has_it|2|--rename Drw=Paint: no class file of the run has a method or variable "Drw"|shape.json circle.json|Draw|new_shape.json new_circle.json --rename Drw=Paint|Shape.asm Circle.asm
ROWS
echo "A rename across a run of a hierarchy reaches every class file that declares or overrides the method."
