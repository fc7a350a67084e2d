#!/usr/bin/env bash
# Cross-builds Quorvex.exe and quorvex.exe for 32-bit Windows, checks that
# they need only Windows' own DLLs, and runs the Windows tests, the
# command-line generator's tests and the end-to-end driver under Wine on a
# private Xvfb screen; with JWasm, a generated class assembled, linked and
# run. Screenshots go to build/mingw/artifacts.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/jwasm.sh"
cd "$(repo_root)"

ensure_packages $WINDOWS_PACKAGES
jwasm_find_source
jwasm=$(jwasm_for_build build/mingw)

cmake --preset mingw -DQUORVEX_JWASM="$jwasm" >/dev/null
cmake --build --preset mingw

build=build/mingw
own_dlls="kernel32.dll user32.dll gdi32.dll shell32.dll ole32.dll comctl32.dll comdlg32.dll msvcrt.dll"
for program in bin/Quorvex.exe cli/quorvex.exe; do
    echo "== imports of $program =="
    imports=$(i686-w64-mingw32-objdump -p "$build/$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
    echo "$imports"
    for dll in $imports; do
        lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
        case " $own_dlls " in
            *" $lower "*) ;;
            *) echo "$program needs $dll, which is not one of Windows' own DLLs" >&2; exit 1 ;;
        esac
    done
done

wine_use_build "$build"
xvfb_pid=""
display_file=$(mktemp)
dpi_changed=""
cleanup() {
    [ -n "$dpi_changed" ] && wine_set_dpi 96
    wine_stop_server
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$display_file"
}
trap cleanup EXIT

wine_prefix_ready

# Xvfb picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"

wine_start_server
echo "== tests under Wine on $DISPLAY =="
ctest --preset mingw -j "$(nproc)" -E '^(driver|browse_driver)$'
echo "== end-to-end drivers =="
ctest --preset mingw -R '^(driver|browse_driver)$' --verbose
echo "== the end-to-end driver at 144 dots per inch =="
dpi_changed=1
wine_set_dpi 144
(cd "$build/artifacts" && wine ../bin/quorvex_driver.exe --dpi 144) >"$build/artifacts/driver-144dpi.log" 2>&1 ||
    { cat "$build/artifacts/driver-144dpi.log"; echo "the driver fails at 144 dots per inch" >&2; exit 1; }
grep -a "passed, " "$build/artifacts/driver-144dpi.log"
wine_set_dpi 96
dpi_changed=""

echo "== release zip =="
if ! log=$(cmake --build --preset mingw --target package 2>&1); then
    echo "$log" >&2
    exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip="Quorvex-$version-win32.zip"
unpacked="$(pwd)/$build/unpacked"
rm -rf "$unpacked"
mkdir -p "$unpacked/run/out"
(cd "$unpacked" && cmake -E tar xf "../$zip")
top="$unpacked/Quorvex-$version-win32"
fail() { echo "$zip: $*" >&2; exit 1; }
cmake --install "$build" --prefix "$unpacked/installed" >/dev/null
guides="docs/window.txt docs/command-line.txt docs/build-systems.txt"
for file in Quorvex.exe bin/quorvex.exe README.txt LICENSE.txt $guides examples/point.json examples/point_shape.json \
    schema/quorvex-class.schema.json cmake/QuorvexConfig.cmake cmake/QuorvexConfigVersion.cmake; do
    [ -f "$top/$file" ] || fail "holds no $file"
    [ -f "$unpacked/installed/$file" ] || fail "cmake --install puts no $file into its prefix"
done
for text in README.txt $guides; do
    [ "$(head -c3 "$top/$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$text has no UTF-8 byte-order mark"
done
# The README's links to the guides name their .txt files.
for guide in $guides; do
    grep -q "]($guide)" "$top/README.txt" || fail "README.txt does not link to $guide"
done
grep -q '](command-line.txt#checks)' "$top/docs/window.txt" || fail "docs/window.txt does not link to command-line.txt"
missing=$(missing_pictures "$top/README.txt" "$top"/docs/*.txt)
[ -z "$missing" ] || fail "lacks pictures its guides show: $missing"
grep -q $'[^\r]$' "$top/LICENSE.txt" && fail "LICENSE.txt has a line that does not end in CR LF"
# The command-line program from the unpacked folder, with Windows paths.
(cd "$top" && wine 'bin\quorvex.exe' 'examples\point.json' --stdout) >"$unpacked/run/Point.asm"
cmp "$unpacked/run/Point.asm" tests/fixtures/point.asm || fail "its quorvex.exe writes another point.asm"
(cd "$top" && wine 'bin\quorvex.exe' 'examples\point_shape.json' -o '..\run\out') >/dev/null
cmp "$unpacked/run/out/Point.asm" tests/fixtures/point_shape.asm || fail "its quorvex.exe writes another Point.asm"
(cd "$top" && wine 'bin\quorvex.exe' --schema) | cmp - "$top/schema/quorvex-class.schema.json" ||
    fail "its quorvex.exe --schema prints another schema than the one in the zip"
# The window program from the unpacked folder, driven end to end.
cp "$build/bin/quorvex_driver.exe" "$top/"
(cd "$unpacked/run" && wine "$top/quorvex_driver.exe") >"$unpacked/run/driver.log" 2>&1 ||
    { cat "$unpacked/run/driver.log"; fail "its Quorvex.exe fails the driver's checks"; }
rm "$top/quorvex_driver.exe"
grep -a "passed, " "$unpacked/run/driver.log"
echo "Both programs of $zip work from the unpacked folder."

if [ -x /usr/bin/convert ]; then
    for shot in "$build"/artifacts/*.bmp; do
        [ -e "$shot" ] && /usr/bin/convert "$shot" "${shot%.bmp}.png"
    done
fi
echo "Screenshots: $build/artifacts/"
