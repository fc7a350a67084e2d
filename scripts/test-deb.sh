#!/usr/bin/env bash
# Builds the Debian package of the command-line generator in the ci build,
# checks what it holds and what it depends on, unpacks it into a scratch
# root and runs the unpacked program on the examples; then checks what
# cmake --install puts into a prefix.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/jwasm.sh"
cd "$(repo_root)"

ensure_packages $NATIVE_PACKAGES

build=build/ci
cmake --preset ci >/dev/null
if ! log=$(cmake --build --preset ci --target package 2>&1); then
    echo "$log" >&2
    exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/quorvex_${version}_amd64.deb"
echo "== $deb =="

fail() { echo "$deb: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/quorvex ./usr/share/man/man1/quorvex.1.gz ./usr/share/doc/quorvex/copyright \
    ./usr/share/doc/quorvex/README.md ./usr/share/doc/quorvex/docs/window.md ./usr/share/doc/quorvex/docs/command-line.md \
    ./usr/share/doc/quorvex/docs/build-systems.md ./usr/share/doc/quorvex/examples/point.json \
    ./usr/share/doc/quorvex/schema/quorvex-class.schema.json ./usr/lib/cmake/Quorvex/QuorvexConfig.cmake \
    ./usr/lib/cmake/Quorvex/QuorvexConfigVersion.cmake ./usr/share/doc/quorvex/examples/cmake/CMakeLists.txt; do
    grep -qx -- "$path" <<<"$contents" || fail "holds no $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6; do
    grep -q "\b$package\b" <<<"$depends" || fail "does not depend on $package"
done
# apt resolves its dependencies without installing anything.
apt-get install --simulate -qq "./$deb" >/dev/null || fail "apt cannot install it"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/quorvex" --version | grep -qx "quorvex $version" || fail "the unpacked quorvex gives another version"
doc="$root/usr/share/doc/quorvex"
missing=$(missing_pictures "$doc/README.md" "$doc"/docs/*.md)
[ -z "$missing" ] || fail "lacks pictures its guides show: $missing"
"$root/usr/bin/quorvex" "$root/usr/share/doc/quorvex/examples/point.json" --stdout >"$root/Point.asm"
cmp "$root/Point.asm" tests/fixtures/point.asm || fail "the unpacked quorvex writes another point.asm"
mkdir "$root/out"
"$root/usr/bin/quorvex" "$root/usr/share/doc/quorvex/examples/point_shape.json" -o "$root/out" >/dev/null
cmp "$root/out/Point.asm" tests/fixtures/point_shape.asm || fail "the unpacked quorvex writes another Point.asm"
"$root/usr/bin/quorvex" --schema | cmp - "$root/usr/share/doc/quorvex/schema/quorvex-class.schema.json" ||
    fail "the unpacked quorvex --schema prints another schema than the one installed"
man_page=$(zcat "$root/usr/share/man/man1/quorvex.1.gz")
for text in '^\.TH QUORVEX "1"' 'stdout' '^\.SH "EXIT STATUS"'; do
    grep -q -- "$text" <<<"$man_page" || fail "its man page has no $text"
done
# The CMake example, against the unpacked package, assembled with JWasm when there is one.
jwasm_find_source
jwasm=$(jwasm_for_build "$build")
bash tests/package/cmake_example.sh "$root/usr" "$root/usr/share/doc/quorvex/examples/cmake" "$root/cmake example" \
    ${jwasm:+"$jwasm" "$PWD/tests/asm/object_macros.inc"}
# cmake --install into a prefix of its own gives the same files.
cmake --install "$build" --prefix "$root/prefix" >/dev/null
for path in bin/quorvex share/man/man1/quorvex.1.gz share/doc/quorvex/copyright share/doc/quorvex/examples/point.json \
    share/doc/quorvex/docs/command-line.md \
    lib/cmake/Quorvex/QuorvexConfig.cmake; do
    [ -f "$root/prefix/$path" ] || { echo "cmake --install put no $path into its prefix" >&2; exit 1; }
done
"$root/prefix/bin/quorvex" --version | grep -qx "quorvex $version" || { echo "the installed quorvex fails" >&2; exit 1; }
echo "The package holds the program, its man page, the README and the guides with their pictures, the copyright, the examples and the schema; the unpacked program works."
