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

# Make and Ninja read the paths as the files they are: the class file is up
# to date once written, and out of date once older than its description. A
# row: the output folder, the description's folder, the readers.
fail() { echo "$*" >&2; exit 1; }
ninja_path() { local path=${1//\$/\$\$}; path=${path// /\$ }; printf '%s' "${path//:/\$:}"; }
up_to_date() {
    case $1 in
    make) make -q ;;
    ninja) ninja >/dev/null && ninja | grep -q "no work to do" ;;
    esac
}
out_of_date() {
    case $1 in
    make) local status=0 && make -q || status=$? && [ "$status" = 1 ] ;;
    ninja) ninja -n | grep -q "sh gen.sh" ;;
    esac
}
row=0
while IFS=, read -r out described readers; do
    row=$((row + 1)) && mkdir "$work/read$row" && cd "$work/read$row"
    mkdir -p "$described" && cp "$examples/shape.json" "$described/"
    printf 'exec %q %q -o %q --depfile deps.d >/dev/null\n' "$quorvex" "$described/shape.json" "$out" >gen.sh
    printf 'rule gen\n  command = sh gen.sh\n  depfile = deps.d\nbuild %s/Shape.asm: gen\n' "$(ninja_path "$out")" \
        >build.ninja
    printf '%%.asm: ; @:\ninclude deps.d\n' >Makefile
    sh gen.sh
    for reader in $readers; do
        up_to_date "$reader" || fail "$out, $described: $reader takes the class file just written for out of date"
    done
    touch -d "@$(($(date +%s) - 5))" "$out/Shape.asm"
    for reader in $readers; do
        out_of_date "$reader" || fail "$out, $described: $reader does not see that the description is newer"
    done
    cd "$work"
done <<'ROWS'
o x,d x,make ninja
o$x,d$x,make ninja
o#x,d#x,make ninja
o\x,d\x,make ninja
o[x,d[x,make ninja
o:x,d:x,make ninja
o,d%x,make ninja
o*x,d*x,make
ROWS

# What Make cannot read in any escape is refused before anything is written.
row=0
while IFS=, read -r out described; do
    row=$((row + 1)) && mkdir "$work/refused$row" && cd "$work/refused$row"
    described=${described//NL/$'\n'}
    mkdir -p "$described" && cp "$examples/shape.json" "$described/"
    status=0
    "$quorvex" "$described/shape.json" -o "$out" --depfile deps.d >/dev/null 2>err || status=$?
    [ "$status" = 2 ] && grep -q "^quorvex: deps.d: cannot name .*; nothing was written$" err ||
        { cat err; fail "$out, $described: status $status"; }
    [ ! -e "$out" ] && [ ! -e deps.d ] || fail "$out, $described: written all the same"
    cd "$work"
done <<'ROWS'
o;x,d
o,dNLx
o=x,d
o,d|x
o%x,d
ROWS
echo "Make and Ninja read the depfile's paths right; what Make cannot read is refused."
