#!/usr/bin/env bash
# --update --rename-class OLD=NEW: the class file of OLD becomes NEW's with
# its hand edits, OLD's is removed once NEW's is in place, and the children
# in the run follow; with JWasm the renamed hierarchy assembles.
#
#   class_rename.sh QUORVEX EXAMPLES WORK_FOLDER [JWASM OBJECT_MACROS_FOLDER]
set -euo pipefail
quorvex=$1 examples=$2 work=$3 jwasm=${4:-} macros=${5:-}
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "$*" >&2; exit 1; }
cp "$examples/shape.json" "$examples/circle.json" .
cat >ring.json <<'JSON'
{"class": "Ring", "parent": "Circle", "methods": [{"name": "Area", "override": true}]}
JSON
for name in Form Shaper; do
    sed "s/\"Shape\"/\"$name\"/" shape.json >"$name.json"
    sed "s/\"Shape\"/\"$name\"/" circle.json >"circle_$name.json"
done
# Lines of the user's: Shape's Draw calls its Area, Circle's Draw calls Shape's.
edit() {
    awk '{ print } $1 == "Shap_Draw_Funct" && $2 == "PROC" { getline; print; print "   invoke Shap_Area_Funct, edi    ; by hand" }
         $1 == "Circ_Draw_Funct" && $2 == "PROC" { getline; print; print "   invoke Shap_Draw_Funct, edi, A    ; by hand" }' \
        "$1" >"$1.new" && mv "$1.new" "$1"
}
assemble() {  # FILE...
    [ -n "$jwasm" ] || return 0
    { printf '.386\n.model flat, stdcall\noption casemap:none\ninclude object_macros.inc\n'
      for file in "$@"; do echo "include $file"; done
      echo "ExpectClasses $#" && echo end; } >out/main.asm
    (cd out && "$jwasm" -q -coff -Zne -I "$macros" -Fomain.obj main.asm >messages.txt 2>&1) ||
        fail "the renamed hierarchy does not assemble: $(cat out/messages.txt)"
    rm -f out/main.asm out/main.obj out/messages.txt
}

# A row: name, status, what the run says (on standard output or error), the run,
# and the files the folder holds after it; a run that fails changes nothing.
while IFS='|' read -r name status said run files; do
    rm -rf out fresh && "$quorvex" shape.json circle.json ring.json -o out >/dev/null
    edit out/Shape.asm && edit out/Circle.asm
    [ "$name" != another_class_in_the_file ] || cp out/Circle.asm out/Form.asm
    [ "$name" != another_class_in_the_file ] || { cp out/Circle.asm out/Shape.asm && rm out/Form.asm; }
    [ "$name" != new_file_there_already ] || cp out/Shape.asm out/Form.asm
    cp -r out edited
    code=0
    # shellcheck disable=SC2086
    "$quorvex" -o out --update $run >said 2>err || code=$?
    [ "$code" = "$status" ] || fail "$name: status $code: $(cat err)"
    [ -z "$said" ] || grep -qF -- "$said" said err || fail "$name: said: $(cat said err)"
    [ "$status" != 0 ] || [ ! -s err ] || fail "$name: $(cat err)"
    [ "$(cd out && echo *.asm)" = "$files" ] || fail "$name: the folder holds $(cd out && echo *.asm)"
    if [ "$status" != 0 ] || [[ "$run" == *--diff* ]]; then
        diff -r edited out >/dev/null || fail "$name: the run changed the folder"
    else
        # shellcheck disable=SC2086
        "$quorvex" -o fresh $(printf '%s\n' $run | grep '\.json$') >/dev/null
        for file in fresh/*.asm; do
            grep -v '; by hand' "out/${file#fresh/}" | cmp -s - "$file" ||
                fail "$name: ${file#fresh/} is not what the new descriptions generate"
        done
        root=${run%%.json*}
        grep -q "^   invoke ${root:0:4}_Area_Funct, edi    ; by hand$" "out/$root.asm" &&
            grep -q "^   invoke ${root:0:4}_Draw_Funct, edi, A    ; by hand$" out/Circle.asm || fail "$name: a hand edit was lost"
        assemble "$root.asm" Circle.asm Ring.asm
    fi
    rm -rf edited
done <<'ROWS'
class_and_its_child|0||Form.json circle_Form.json --rename-class Shape=Form|Circle.asm Form.asm Ring.asm
the_same_prefix|0||Shaper.json circle_Shaper.json --rename-class Shape=Shaper|Circle.asm Ring.asm Shaper.asm
diff_writes_nothing|0|+_Form_ equ 1|Form.json circle_Form.json --rename-class Shape=Form --diff|Circle.asm Ring.asm Shape.asm
new_file_there_already|2|--rename-class Shape=Form: out/Form.asm exists already; nothing was written|Form.json --rename-class Shape=Form|Circle.asm Form.asm Ring.asm Shape.asm
old_file_missing|2|--rename-class Point=Form: out/Point.asm was not found; nothing was written|Form.json --rename-class Point=Form|Circle.asm Ring.asm Shape.asm
no_description_of_the_new_class|2|--rename-class Shape=Pixel: no description of the run describes the class "Pixel"|Form.json --rename-class Shape=Pixel|Circle.asm Ring.asm Shape.asm
another_class_in_the_file|2|out/Shape.asm: --rename-class Shape=Form: the file holds the class "Circle", not "Shape"; nothing was written|Form.json --rename-class Shape=Form|Circle.asm Ring.asm Shape.asm
child_outside_the_run_refused_by_strict|2|warning: out/Circle.asm: its class Circle is a child of "Shape", which --rename-class Shape=Form renames, but is not in the run: give its description, with the new parent, in the same run [rename-left-behind]|Form.json --strict --rename-class Shape=Form|Circle.asm Ring.asm Shape.asm
ROWS
echo "--rename-class renames the class file, keeps its hand edits, removes the old one and takes the children along."
