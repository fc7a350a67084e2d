#!/usr/bin/env bash
# quorvex_add_classes and the parent a description names: the class file of
# a class of the project with that name, as the program reads the name (cut
# to 31 characters, in its own case), is a dependency of the child's class
# file; a parent that no call writes, or one whose chain leads back to the
# child, gives none, and the build has no loop. A row: the parent, then the
# class files the child's depends on ("S40" stands for 40 "S").
#
#   cmake_parents.sh QUORVEX CONFIG_FOLDER WORK_FOLDER
set -euo pipefail
quorvex=$1 config=$2 work=$3

fail() { echo "cmake parents: $*" >&2; exit 1; }

rm -rf "$work" && mkdir -p "$work/project/base"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(Parents NONE)
find_package(Quorvex REQUIRED)
add_custom_target(kids ALL)
quorvex_add_classes(kids DESCRIPTIONS kid.json loop.json)
add_subdirectory(base)
CMAKE
cat >"$work/project/base/CMakeLists.txt" <<'CMAKE'
add_custom_target(bases ALL)
quorvex_add_classes(bases DESCRIPTIONS shape.json long.json OUTPUT_DIRECTORY ..)
CMAKE
s31=$(printf 'S%.0s' {1..31})
class() { printf '{"class": "%s", "parent": "%s", "methods": [{"name": "Move%s"}]}\n' "$1" "$2" "$1"; }
class Shape "" >"$work/project/base/shape.json"
class "$s31" "" >"$work/project/base/long.json"
class Loop Kid >"$work/project/loop.json"
while IFS=, read -r parent expected; do
    parent=${parent//S40/${s31}SSSSSSSSS}
    expected=${expected//S31/$s31}
    class Kid "$parent" >"$work/project/kid.json"
    rm -rf "$work/build"
    cmake -S "$work/project" -B "$work/build" -G Ninja -DQuorvex_DIR="$config" -DQUORVEX_EXECUTABLE="$quorvex" \
        >"$work/log" 2>&1 || { cat "$work/log"; fail "$parent: cmake cannot configure it"; }
    ninja -C "$work/build" -n >"$work/log" 2>&1 || { cat "$work/log"; fail "$parent: ninja refuses the build"; }
    depends=$(ninja -C "$work/build" -t query Kid.asm | sed -n '/input:/,/outputs:/p' | { grep -o '[^/ ]*\.asm$' || true; } | sort |
        tr '\n' ' ')
    [ "$depends" = "${expected:+$expected }" ] || fail "$parent: Kid.asm depends on \"$depends\", not \"$expected\""
done <<'ROWS'
Shape,Shape.asm
shape,
S40,S31.asm
Outside,
Kid,
Loop,
ROWS
echo "quorvex_add_classes makes a child's class file depend on its parent's, as the program names the parent."
