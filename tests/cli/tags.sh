#!/usr/bin/env bash
# The tags file of a hierarchy (lib/Shape.asm, found with -I, and
# src/Circle.asm and src/Ring.asm, given as their folder), each kind of tag
# looked up with readtags: the name's one tag in its scope leads to its file
# and line, and its search pattern, unescaped, is that line. Then what is
# passed over, what is missing, and the exit statuses.
#
#   tags.sh QUORVEX WORK_FOLDER
set -euo pipefail
quorvex=$1 work=$2
command -v readtags >/dev/null || { echo "readtags (Debian's universal-ctags) not found: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "$*" >&2; exit 1; }

cat >shape.json <<'JSON'
{"class": "Shape", "methods": [{"name": "Draw", "proto": ", :DWORD", "description": "Draws it"}],
 "variables": [{"name": "Id", "type": "DWORD", "value": "0", "get": true}]}
JSON
cat >circle.json <<'JSON'
{"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "override": true},
 {"name": "Grow", "proto": ", :DWORD", "description": "Grows by 1/2 or \\ 2$"}],
 "variables": [{"name": "Radius", "type": "DWORD", "value": "1", "get": true}]}
JSON
echo '{"class": "Ring", "parent": "Circle", "methods": [{"name": "Spin", "proto": ""}]}' >ring.json
"$quorvex" shape.json -o lib >/dev/null && "$quorvex" circle.json ring.json -o src -I lib >/dev/null
printf '   CLASS Broken, Brok\n' >src/Broken.asm
echo 'not a class file' >notes.txt

status=0
"$quorvex" tags src notes.txt nowhere -I lib -o out/tags >written 2>err || status=$?
[ "$status" = 2 ] || fail "status $status: $(cat err)"
grep -q '^src/Broken.asm: warning: not a class file of quorvex (.*); skipped \[not-class-file\]$' err &&
    grep -q '^notes.txt: warning: not a class file of quorvex (.*); skipped \[not-class-file\]$' err &&
    grep -q '^quorvex: nowhere: no such file or folder$' err && [ "$(wc -l <err)" = 3 ] || fail "the messages: $(cat err)"
[ "$(cat written)" = out/tags ] || fail "printed $(cat written)"
LC_ALL=C sort -c out/tags || fail "not sorted bytewise"
readtags -t out/tags -D >pseudo
for pseudo in '!_TAG_FILE_FORMAT	2' '!_TAG_FILE_SORTED	1' '!_TAG_PROGRAM_NAME	quorvex'; do
    grep -q "^$pseudo	" pseudo || fail "no pseudo-tag $pseudo: $(cat pseudo)"
done

# A row: the name, its class scope (- for none), kind, file, and a word of
# its line. The file is named relative to the tags file's folder.
while read -r name scope kind file word; do
    filter='(not ($ "class"))'
    [ "$scope" = - ] || filter="(eq? (\$ \"class\") \"$scope\")"
    found=$(readtags -t out/tags -e -n -Q "$filter" - "$name")
    [ "$(printf '%s\n' "$found" | grep -c .)" = 1 ] || fail "$name in $scope: found $found"
    IFS=$'\t' read -r _ tagged address fields <<<"$found"
    line=$(grep -o 'line:[0-9]*' <<<"$fields") && line=${line#line:}
    [ "$tagged" = "../$file" ] && grep -q "kind:$kind" <<<"$fields" || fail "$name in $scope: $found"
    pattern=${address#/^} && pattern=${pattern%\$/;\"}
    pattern=$(sed -e 's/\\\$$/$/' -e 's/\\\//\//g' -e 's/\\\\/\\/g' <<<"$pattern")
    [ "$pattern" = "$(sed -n "${line}p" "$file")" ] || fail "$name in $scope: the pattern is not line $line: $found"
    grep -qF -- "$word" <<<"$pattern" || fail "$name in $scope: line $line is not its declaration: $pattern"
done <<'ROWS'
Ring - c src/Ring.asm CLASS
Circ_Grow_Funct - p src/Circle.asm PROC
Circle_Init - p src/Circle.asm PROC
Grow Circle m src/Circle.asm CMETHOD
Radius Circle v src/Circle.asm dd
getRadius Circle a src/Circle.asm CMETHOD
Circ_GrowPto - t src/Circle.asm TYPEDEF
Draw Circle m lib/Shape.asm CMETHOD
Draw Ring m lib/Shape.asm CMETHOD
Grow Ring m src/Circle.asm CMETHOD
getId Ring a lib/Shape.asm CMETHOD
destructor Ring m lib/Shape.asm CMETHOD
ROWS
readtags -t out/tags -e - Ring | grep -q 'inherits:Circle' || fail "Ring does not say it inherits Circle"
! readtags -t out/tags - Shape | grep -q . || fail "Shape is tagged, but only found with -I"

# Without -I, Shape is not found: what Ring inherits from Circle is tagged, with a note.
"$quorvex" tags src/Ring.asm >/dev/null 2>err || fail "without -I: $(cat err)"
grep -q '^src/Ring.asm: note: the members it inherits are tagged only from the ancestors found: Shape.asm was not found (looked in src)$' err ||
    fail "without -I: $(cat err)"
readtags -e -Q '(eq? ($ "class") "Ring")' - Grow | grep -q . && ! readtags -e -Q '(eq? ($ "class") "Ring")' - Draw | grep -q . ||
    fail "without -I: $(readtags -e -l)"

# No class file at all writes nothing.
status=0
"$quorvex" tags notes.txt -o none/tags >/dev/null 2>err || status=$?
[ "$status" = 2 ] && [ ! -e none ] && grep -q '^quorvex: no class file to tag: nothing written$' err || fail "no class file: $status $(cat err)"
echo "tags: each kind of tag leads to its declaration, inherited members to their ancestor's."
