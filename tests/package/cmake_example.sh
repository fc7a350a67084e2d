#!/usr/bin/env bash
# Builds the CMake example against an installed package with Ninja, in a
# folder whose path has a blank, and checks what each build does: the first
# writes each class file once, the second does nothing, a changed
# description rewrites only its class file, one touched but not changed
# rewrites nothing, and with KEEP_HAND_EDITS a hand edit survives a change.
# Then checks that Make reads a depfile of the same kind, and that a
# hierarchy of three classes, each written by a call in a folder of its own,
# builds from clean in one run, with Ninja and with Make, passes a change in
# the middle down, and renames its middle class, with UPDATE, keeping the
# hand edits through "ninja -t cleandead".
#
#   cmake_example.sh PREFIX EXAMPLE_FOLDER WORK_FOLDER [ASSEMBLER MACROS]
set -euo pipefail
prefix=$1 example=$2 work=$3 assembler=${4:-} macros=${5:-}

fail() { echo "cmake example: $*" >&2; exit 1; }

rm -rf "$work"
project="$work/my project"
mkdir -p "$project"
cp -r "$example/." "$project/"
build="$project/build"
configure() {
    cmake -S "$project" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        ${assembler:+-DMASM_ASSEMBLER="$assembler"} ${macros:+-DOBJECT_MACROS="$macros"} "$@" >"$work/configure.log" ||
        { cat "$work/configure.log"; fail "cmake cannot configure it"; }
}
run_build() { ninja -C "$build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the build fails"; }; }
written() { grep -c "Writing the class file" "$work/build.log" || true; }
stamp() { stat -c %Y.%N "$build/classes/$1"; }
# Each change must be seen by the file times.
later() { sleep 1.1; }

configure
grep -q "Not assembling" "$work/configure.log" && grep "Not assembling" "$work/configure.log"
run_build
[ "$(written)" = 3 ] || { cat "$work/build.log"; fail "the first build wrote $(written) class files, not 3"; }
for class in Point Counter Badge; do [ -f "$build/classes/$class.asm" ] || fail "no $class.asm"; done
if [ -n "$assembler" ]; then
    [ -f "$build/program.obj" ] || fail "the classes were not assembled"
fi
run_build
grep -q "no work to do" "$work/build.log" || { cat "$work/build.log"; fail "the second build did some work"; }

before_counter=$(stat -c %Y "$build/classes/Counter.asm")
later
sed -i 's/Moves the point/Moves the point by a distance/' "$project/point.json"
run_build
[ "$(written)" = 1 ] && grep -q "Writing the class file Point.asm" "$work/build.log" ||
    { cat "$work/build.log"; fail "a changed point.json did not rewrite Point.asm alone"; }
grep -q "Moves the point by a distance" "$build/classes/Point.asm" || fail "Point.asm has not the new text"
[ "$(stat -c %Y "$build/classes/Counter.asm")" = "$before_counter" ] || fail "Counter.asm was rewritten"

before_point=$(stat -c %Y "$build/classes/Point.asm")
later
touch "$project/point.json"
run_build
[ "$(stat -c %Y "$build/classes/Point.asm")" = "$before_point" ] || fail "a touched point.json rewrote Point.asm"
grep -q "Assembling" "$work/build.log" && fail "an unchanged Point.asm was assembled again"
run_build
grep -q "no work to do" "$work/build.log" || { cat "$work/build.log"; fail "the build after a touch did some work"; }

# With KEEP_HAND_EDITS (UPDATE), a hand edit survives a changed description.
configure -DKEEP_HAND_EDITS=ON
sed -i 's/^Coun_Step_Funct  PROC.*$/&\n   inc [edi].Counter.Count   ; by hand/' "$build/classes/Counter.asm"
grep -q "; by hand" "$build/classes/Counter.asm" || fail "the hand edit was not made"
later
sed -i 's/"name": "Reset"/"name": "Restart"/' "$project/counter.json"
run_build
grep -q "; by hand" "$build/classes/Counter.asm" || fail "the hand edit did not survive the build"
grep -q "Coun_Restart_Funct" "$build/classes/Counter.asm" || fail "Counter.asm did not get the new method"
run_build
grep -q "no work to do" "$work/build.log" || { cat "$work/build.log"; fail "the build after the update did some work"; }

# Make reads the same depfile: Point.asm is out of date once point.json is
# newer, and up to date once it is newer again.
depfile=$(find "$build" -name Point.asm.d | head -n1)
target="$build/classes/Point.asm"
escaped() { printf '%s' "$1" | sed 's/ /\\ /g'; }
printf 'all: %s\ninclude %s\n%s:\n\t@true\n' "$(escaped "$target")" "$(escaped "$depfile")" "$(escaped "$target")" \
    >"$work/Makefile"
later
touch "$project/point.json"
status=0
make -q -f "$work/Makefile" || status=$?
[ "$status" = 1 ] || fail "Make does not take Point.asm for out of date beside a newer point.json (status $status)"
later
touch "$target"
make -q -f "$work/Makefile" || fail "Make does not take Point.asm for up to date"
# A hierarchy whose calls come child first, each in a folder of its own:
# Ring's parent Circle, Circle's parent Shape.
project="$work/my hierarchy"
build="$project/build"
mkdir -p "$project/middle" "$project/base"
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(Hierarchy NONE)
find_package(Quorvex REQUIRED)
set(CLASS_FOLDER "${CMAKE_BINARY_DIR}/classes")
add_custom_target(rings ALL)
quorvex_add_classes(rings DESCRIPTIONS ring.json OUTPUT_DIRECTORY "${CLASS_FOLDER}" UPDATE)
add_subdirectory(middle)
add_subdirectory(base)
CMAKE
for folder in middle base; do
    printf 'add_custom_target(%s ALL)\nquorvex_add_classes(%s DESCRIPTIONS %s.json OUTPUT_DIRECTORY "${CLASS_FOLDER}" UPDATE)\n' \
        "$folder" "$folder" "$folder" >"$project/$folder/CMakeLists.txt"
done
describe() { printf '{"class": "%s", "parent": "%s", "methods": [%s]}\n' "$2" "$3" "$4" >"$project/$1.json"; }
describe ring Ring Circle '{"name": "Widen"}'
describe middle/middle Circle Shape '{"name": "Grow"}'
describe base/base Shape "" '{"name": "Area"}, {"name": "Draw", "proto": ", :DWORD"}'
cmake -S "$project" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "cmake cannot configure the hierarchy"; }
run_build
[ "$(written)" = 3 ] && ! grep -q "was not found" "$work/build.log" ||
    { cat "$work/build.log"; fail "the hierarchy's first build did not write each class once, parent first"; }
later
describe middle/middle Circle Shape '{"name": "Grow"}, {"name": "Draw", "override": true}'
run_build
grep -q "offset Circ_Draw_Funct" "$build/classes/Ring.asm" || fail "Circle's new override did not reach Ring.asm"
run_build
grep -q "no work to do" "$work/build.log" || { cat "$work/build.log"; fail "the build after the override did some work"; }
# Circle becomes Round, by its description alone: the build (through CMake
# configuring again) renames Circle.asm, hand edits and all, and Ring
# follows; nothing is left for cleandead, and the next build does nothing.
sed -i 's/^Circ_Grow_Funct  PROC.*$/&\n   inc eax   ; by hand/' "$build/classes/Circle.asm"
later
describe middle/middle Round Shape '{"name": "Grow"}, {"name": "Draw", "override": true}'
describe ring Ring Round '{"name": "Widen"}'
run_build
grep -q "; by hand" "$build/classes/Round.asm" 2>/dev/null || { cat "$work/build.log"; fail "Round.asm lacks Circle's hand edit"; }
[ ! -e "$build/classes/Circle.asm" ] || fail "Circle.asm is still there"
grep -q "offset Roun_Draw_Funct" "$build/classes/Ring.asm" || fail "Ring.asm did not follow its parent's new name"
ninja -C "$build" -t cleandead >"$work/clean.log" 2>&1 || { cat "$work/clean.log"; fail "ninja -t cleandead fails"; }
grep -q "Cleaning... 0 files" "$work/clean.log" || { cat "$work/clean.log"; fail "ninja -t cleandead removed a file"; }
grep -q "; by hand" "$build/classes/Round.asm" || fail "the hand edit did not survive cleandead"
run_build
grep -q "no work to do" "$work/build.log" || { cat "$work/build.log"; fail "the build after the rename did some work"; }
# Make builds each target in a make of its own: the targets must be ordered.
cmake -S "$project" -B "$project/make" -G "Unix Makefiles" -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "cmake cannot configure the hierarchy for Make"; }
make -C "$project/make" >"$work/build.log" 2>&1 && ! grep -q "was not found" "$work/build.log" ||
    { cat "$work/build.log"; fail "Make does not build the hierarchy from clean, parent first"; }
echo "The CMake example builds with Ninja against the package: each class file once, then no work, only what changed;"
echo "a hierarchy builds from clean in one run, a change in the middle reaches the grandchild, and a renamed class keeps its hand edits."
