# Shared helpers for the project's scripts. Source it; don't run it.

# Packages the native build and tests need; help2man makes the man page,
# dpkg-dev and file let CPack find the Debian package's dependencies; dtl
# does the diffs and merges of an update; tidy checks the HTML reference.
NATIVE_PACKAGES="cmake ninja-build g++ libgtest-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev clang libclang-rt-14-dev help2man dpkg-dev file libdtl-dev librapidcheck-dev tidy"

# Packages the Windows program's cross-build and its tests under Wine need.
# The header-only nlohmann-json3-dev, libcli11-dev and libdtl-dev serve quorvex.exe too; tidy checks its HTML reference.
WINDOWS_PACKAGES="cmake ninja-build g++-mingw-w64-i686-posix googletest nlohmann-json3-dev libcli11-dev libdtl-dev tidy wine wine32:i386 fonts-wine xvfb"

# Packages the picture of the HTML reference needs (scripts/doc-picture.sh).
DOC_PICTURE_PACKAGES="chromium fonts-dejavu-core"

# Installs the Debian packages that are missing, with apt. Architecture
# suffixes such as :i386 are honoured; the foreign architecture is added
# first when one is asked for.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Missing packages and no root: ${missing[*]}" >&2; return 1; }
        sudo="sudo"
    fi
    local arch
    for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*:\(.*\)$/\1/p' | sort -u); do
        dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
    done
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

repo_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}
