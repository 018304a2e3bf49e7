# Sourced by the scripts that build Pitvault for Windows: configures a cross build against the Qt
# that windows-qt.sh keeps, and gives Wine, which runs the build's own tools and the tests, a prefix
# of its own for this run.

# windows_configure BUILD_FOLDER [CMAKE_OPTION...]
windows_configure() {
    local build=$1
    shift
    local qt
    qt=$("$root/scripts/windows-qt.sh")
    local toolchain="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
    # A folder configured with another toolchain (an older build, or one without Qt) keeps it in its
    # cache whatever is asked now: it is configured afresh.
    local fresh=()
    if [ -f "$build/CMakeCache.txt" ] &&
        [ "$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build/CMakeCache.txt")" != "$toolchain" ]; then
        fresh=(--fresh)
    fi
    # Qt's toolchain file finds Qt and then loads the project's own, which picks the compilers.
    cmake "${fresh[@]}" -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DPITVAULT_BENCHMARKS=OFF "$@"
}

# A Wine prefix in a temporary folder, removed when the script ends; making it takes some seconds and
# tells of parts that a 64-bit program never needs, so its words go to a log. Qt's variables reach a
# program under Wine only as WINEQT_ ones; the offscreen platform is the only one that may start,
# since Windows' own under Wine without a display grows without bound.
windows_wine_prefix() {
    local log=$1
    WINEPREFIX=$(mktemp -d)
    export WINEPREFIX WINEDEBUG=-all WINEQT_QPA_PLATFORM=offscreen
    trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
    mkdir -p "$(dirname "$log")"
    wineboot --init >"$log" 2>&1
}
