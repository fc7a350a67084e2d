# Wine for the Windows build: a 32-bit prefix of the project's own inside a
# build folder, never the home folder. Source it; don't run it.

# Points Wine and its helpers into the build folder given.
wine_use_build() {
    local build
    build=$(cd "$1" && pwd)
    export WINEPREFIX="$build/wineprefix"
    export WINEDEBUG=-all
    # Wine reads Unix file names and arguments in the locale's encoding; in
    # the C locale a name such as Größe.json is lost.
    export LC_ALL=C.UTF-8
    # Never offer to download Mono or Gecko.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine's menu builder writes here; keep it out of the home folder.
    export XDG_CONFIG_HOME="$build/xdg/config" XDG_DATA_HOME="$build/xdg/data" XDG_CACHE_HOME="$build/xdg/cache"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
}

# Creates the prefix once. WINEARCH goes only on the line that creates it.
wine_prefix_ready() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/.quorvex-ready" ] && exit 0
        rm -rf "$WINEPREFIX"
        echo "Creating the Wine prefix $WINEPREFIX" >&2
        env -u DISPLAY WINEARCH=win32 wineboot -i </dev/null >/dev/null 2>&1
        # Without a window manager, unmanaged windows: otherwise every hide
        # waits for one and windows have no title bar.
        env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
        # Debian's Wine looks for these fonts in the wrong folder; without
        # "MS Sans Serif" dialogs change size.
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        wineserver -w
        touch "$WINEPREFIX/.quorvex-ready"
    ) 9>"$WINEPREFIX.lock"
}

# Starts this prefix's server and services detached from our output, so a
# pipe reading a Wine program's output sees its end when the program ends.
# The server stays 30 s after its last program, so tests run one after the
# other share it, and a run that does not stop it leaves nothing for long.
# A server that is already up has its services: then wineboot is not run
# again, so parallel tests do not each start one beside the others.
wine_start_server() {
    local status=0
    wineserver -p30 </dev/null >/dev/null 2>&1 || status=$?
    [ "$status" -eq 2 ] && return 0
    wine wineboot </dev/null >/dev/null 2>&1 || true
}

# Stops this prefix's server only.
wine_stop_server() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
}

# Sets the screen's dots per inch for this prefix's programs, then restarts
# its server so that they see it.
wine_set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
    wine_stop_server
    wineserver -w </dev/null >/dev/null 2>&1 || true
    wine_start_server
}
