#!/usr/bin/env bash
# quorvex_add_classes and a description whose class is renamed from Point
# to Pixel after Point.asm was edited by hand. A row: UPDATE or plain, what
# stands at Pixel.asm before (nothing, or a file of the user's), and what
# configuring does: "renamed" (Point.asm becomes Pixel.asm once, hand edit
# and all, and back again), "refused" (both files left as they were, and
# the rename made once Pixel.asm is gone) or "kept" (Point.asm left alone,
# Pixel.asm written anew). ninja -t cleandead never finds a file to remove.
#
#   cmake_renames.sh QUORVEX CONFIG_FOLDER WORK_FOLDER
set -euo pipefail
quorvex=$1 config=$2 work=$3

fail() { echo "cmake renames: $row: $*" >&2; exit 1; }

describe() { printf '{"class": "%s", "methods": [{"name": "Move"}]}\n' "$1" >"$work/project/point.json"; }
configure() {
    cmake -S "$work/project" -B "$work/build" -G Ninja -DQuorvex_DIR="$config" -DQUORVEX_EXECUTABLE="$quorvex" \
        >"$work/log" 2>&1
}
must_configure() { configure || { cat "$work/log"; fail "cmake cannot configure it"; }; }
build() { ninja -C "$work/build" >"$work/log" 2>&1 || { cat "$work/log"; fail "the build fails"; }; }
edited() { grep -q "; by hand" "$work/build/$1.asm" 2>/dev/null; }
cleandead() {
    ninja -C "$work/build" -t cleandead >"$work/log" 2>&1 && grep -q "Cleaning... 0 files" "$work/log" ||
        { cat "$work/log"; fail "ninja -t cleandead removed a file"; }
}
renamed() { edited "$2" && [ ! -e "$work/build/$1.asm" ] || { cat "$work/log"; fail "$1.asm did not become $2.asm"; }; }

while read -r update before expected; do
    row="$update $before"
    rm -rf "$work" && mkdir -p "$work/project"
    printf '%s\n' 'cmake_minimum_required(VERSION 3.20)' 'project(Renames NONE)' 'find_package(Quorvex REQUIRED)' \
        'add_custom_target(classes ALL)' "quorvex_add_classes(classes DESCRIPTIONS point.json ${update#plain})" \
        >"$work/project/CMakeLists.txt"
    describe Point
    must_configure
    build
    sed -i 's/^Poin_Move_Funct  PROC.*$/&\n   inc eax   ; by hand/' "$work/build/Point.asm"
    edited Point || fail "the hand edit was not made"
    [ "$before" = nothing ] || echo "; the user's" >"$work/build/Pixel.asm"
    sleep 1.1
    describe Pixel
    case $expected in
    renamed)
        must_configure
        renamed Point Pixel
        must_configure
        build
        cleandead
        renamed Point Pixel
        sleep 1.1
        describe Point
        build  # configures again on its own
        renamed Pixel Point
        cleandead
        ;;
    refused)
        ! configure || fail "configuring did not refuse the rename"
        grep -q "Pixel.asm exists already" "$work/log" || { cat "$work/log"; fail "the refusal does not name Pixel.asm"; }
        [ "$(cat "$work/build/Pixel.asm")" = "; the user's" ] && edited Point || fail "a class file was changed"
        cleandead
        edited Point || fail "cleandead removed Point.asm"
        rm "$work/build/Pixel.asm"
        must_configure
        renamed Point Pixel
        ;;
    kept)
        must_configure
        build
        edited Point && [ -f "$work/build/Pixel.asm" ] && ! edited Pixel || fail "Point.asm was not left alone"
        ;;
    esac
done <<'ROWS'
UPDATE nothing renamed
UPDATE file refused
plain nothing kept
ROWS
echo "quorvex_add_classes with UPDATE renames a class file once, hand edits and all, and never over a file of the user's."
