# Shared helpers for the project's scripts. Source it; don't run it.

# Packages the native build and tests need; help2man makes the man page,
# dpkg-dev and file let CPack find the Debian package's dependencies; dtl
# does the diffs and merges of an update; tidy checks the HTML reference;
# python3-jsonschema checks descriptions against the JSON Schema;
# universal-ctags gives readtags, which reads the tags file back, and the
# baseline of its benchmark.
NATIVE_PACKAGES="cmake ninja-build g++ libgtest-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev clang libclang-rt-14-dev help2man dpkg-dev file libdtl-dev librapidcheck-dev tidy python3-jsonschema universal-ctags git pre-commit make"

# Packages the Windows program's cross-build and its tests under Wine need.
# The header-only nlohmann-json3-dev, libcli11-dev and libdtl-dev serve quorvex.exe too; tidy checks its HTML reference.
WINDOWS_PACKAGES="cmake ninja-build g++-mingw-w64-i686-posix googletest nlohmann-json3-dev libcli11-dev libdtl-dev tidy wine wine32:i386 fonts-wine xvfb"

# Packages the picture of the HTML reference needs (scripts/doc-picture.sh).
DOC_PICTURE_PACKAGES="chromium fonts-dejavu-core"

# Installs the Debian packages that are missing, with apt. Architecture
# suffixes such as :i386 are honoured; the foreign architecture is added
# first when one is asked for. While another install holds the package
# manager's lock, apt waits for it up to ten minutes rather than failing.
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
    update_package_lists $sudo
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get update, waiting up to ten minutes for the lock of the package
# lists: unlike an install, it does not wait for a lock when told to.
update_package_lists() {
    local deadline=$((SECONDS + 600)) log
    until log=$("$@" apt-get update -qq 2>&1); do
        if ! grep -q 'Could not get lock' <<<"$log" || [ "$SECONDS" -ge "$deadline" ]; then
            echo "$log" >&2
            return 1
        fi
        echo "Waiting for another package manager to release its lock..."
        sleep 5
    done
    [ -z "$log" ] || echo "$log"
}

repo_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

# Prints each picture that one of the given guides shows, "](x.png)" as
# Markdown writes it, but that is not beside it where its link leads; so
# that an unpacked package can be checked for the pictures its guides name.
missing_pictures() {
    local guide picture
    for guide in "$@"; do
        while IFS= read -r picture; do
            [ -f "$(dirname "$guide")/$picture" ] || echo "$guide: $picture"
        done < <(grep -o '](\([^)]*\.png\))' "$guide" | sed 's/^](\(.*\))$/\1/')
    done
}
