#!/usr/bin/env bash
# quorvex_add_classes and the class names that CMake cannot carry: one that
# the class file's name would have cut, or one that CMake splits as a list,
# is refused when CMake configures, with a message; the others build once,
# and then do nothing. A row: the class name ("A126" stands for 126 "A"),
# then the message expected (empty: it builds).
#
#   cmake_class_names.sh QUORVEX CONFIG_FOLDER WORK_FOLDER
set -euo pipefail
quorvex=$1 config=$2 work=$3

fail() { echo "cmake class names: $*" >&2; exit 1; }

rm -rf "$work" && mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(ClassNames NONE)
find_package(Quorvex REQUIRED)
add_custom_target(classes ALL)
quorvex_add_classes(classes DESCRIPTIONS class.json)
CMAKE
a126=$(printf 'A%.0s' {1..126})
while IFS=, read -r class message; do
    class=${class//A126/$a126}
    printf '{"class": "%s", "methods": [{"name": "Move"}]}\n' "$class" >"$work/project/class.json"
    rm -rf "$work/build"
    status=0
    cmake -S "$work/project" -B "$work/build" -G Ninja -DQuorvex_DIR="$config" -DQUORVEX_EXECUTABLE="$quorvex" \
        >"$work/log" 2>&1 || status=$?
    if [ -n "$message" ]; then
        # CMake breaks a long message into lines.
        [ "$status" != 0 ] && tr -s '[:space:]' ' ' <"$work/log" | grep -qF "$message" ||
            { cat "$work/log"; fail "$class: not refused"; }
        continue
    fi
    [ "$status" = 0 ] || { cat "$work/log"; fail "$class: refused"; }
    ninja -C "$work/build" >"$work/log" 2>&1 && [ -f "$work/build/$class.asm" ] ||
        { cat "$work/log"; fail "$class: the build does not make $class.asm"; }
    ninja -C "$work/build" | grep -q "no work to do" || fail "$class: the second build does some work"
done <<'ROWS'
AA126,
éA126,
AA126B,the class name is longer than 127 characters
Ab;cd,the class name "Ab;cd" holds ";"
ROWS
echo "quorvex_add_classes refuses the class names that CMake cannot carry, when it configures."
