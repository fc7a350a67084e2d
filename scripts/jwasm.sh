# JWasm, the MASM-compatible assembler that the assembler tests run class
# files through. Source it after lib.sh; don't run it.
#
# Its source is $JWASM (a source tree, a source tarball or a jwasm program)
# or, without it, jwasm-src.tar.xz in the tools folder beside the checkout
# ($QUORVEX_TOOLS, by default ../shared/tools). Without either, the tests
# run without the assembler.

# What building JWasm from its source needs.
JWASM_PACKAGES="gcc make xz-utils"

# Prints the source to build JWasm from, or nothing when there is none.
# A $JWASM that names nothing is an error: it was asked for.
jwasm_source() {
    if [ -n "${JWASM:-}" ]; then
        [ -e "$JWASM" ] || { echo "JWASM=$JWASM: no such file or folder" >&2; return 1; }
        realpath "$JWASM"
        return 0
    fi
    local tarball="${QUORVEX_TOOLS:-$(repo_root)/../shared/tools}/jwasm-src.tar.xz"
    [ -f "$tarball" ] && realpath "$tarball"
    return 0
}

# Finds the source once and exports it as QUORVEX_JWASM_SOURCE, empty when
# there is none, which it then says in one line. A script run by one that
# found it already takes it over.
jwasm_find_source() {
    [ -n "${QUORVEX_JWASM_SOURCE+set}" ] && return 0
    QUORVEX_JWASM_SOURCE=$(jwasm_source)
    export QUORVEX_JWASM_SOURCE
    [ -n "$QUORVEX_JWASM_SOURCE" ] ||
        echo "== assembler tests skipped: no JWasm (set JWASM, or provide ${QUORVEX_TOOLS:-../shared/tools}/jwasm-src.tar.xz) =="
}

# Prints the JWasm program for the build folder, built there once; nothing
# without a source.
jwasm_for_build() {
    [ -n "$QUORVEX_JWASM_SOURCE" ] || return 0
    mkdir -p "$1"
    jwasm_build "$QUORVEX_JWASM_SOURCE" "$1"
}

# Builds JWasm from the source into BUILD_DIR/jwasm, once: again only when
# the source changes. Prints the program's path. A program as the source is
# used as it is.
jwasm_build() {
    local source=$1 build=$2
    if [ -f "$source" ] && [ -x "$source" ]; then
        echo "$source"
        return 0
    fi
    local dir
    dir="$(cd "$build" && pwd)/jwasm"
    local stamp
    if [ -d "$source" ]; then
        stamp="$source $(find "$source" -type f -printf '%T@ %s %p\n' | sort | md5sum)"
    else
        stamp="$source $(stat -c '%s %Y' "$source")"
    fi
    if [ -x "$dir/jwasm" ] && [ "$(cat "$dir/source" 2>/dev/null)" = "$stamp" ]; then
        echo "$dir/jwasm"
        return 0
    fi
    ensure_packages $JWASM_PACKAGES >&2
    rm -rf "$dir"
    mkdir -p "$dir/src"
    if [ -d "$source" ]; then
        cp -r "$source/." "$dir/src/"
    else
        tar -xJf "$source" -C "$dir/src"
    fi
    local makefile
    makefile=$(find "$dir/src" -maxdepth 2 -name GccUnix.mak | head -n1)
    [ -n "$makefile" ] || { echo "$source: holds no GccUnix.mak" >&2; return 1; }
    if ! make -C "$(dirname "$makefile")" -f GccUnix.mak -j4 >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        echo "JWasm did not build from $source" >&2
        return 1
    fi
    cp "$(dirname "$makefile")/build/GccUnixR/jwasm" "$dir/jwasm"
    echo "$stamp" >"$dir/source"
    echo "$dir/jwasm"
}
