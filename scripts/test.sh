#!/usr/bin/env bash
# Sets the machine up, then builds and runs every test twice: a plain build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds the display-free libraries and their
# unit tests for Windows with MinGW and runs them under Wine; last, every fuzz target runs for a
# minute, two at a time (PITVAULT_FUZZ_SECONDS changes the minute). Needs no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
jobs=$(nproc)

run_suite() {
    local name=$1
    shift
    echo "== $name build"
    cmake -S "$root" -B "$root/build/$name" -DCMAKE_BUILD_TYPE=Debug "$@"
    cmake --build "$root/build/$name" --parallel "$jobs"
    ctest --test-dir "$root/build/$name" --output-on-failure --parallel "$jobs" --timeout 300
}

# The unit tests as Windows runs them: built with MinGW, run once under Wine in a Wine prefix of
# their own, which the first start makes (some seconds) and the end removes.
run_windows_suite() {
    local build="$root/build/windows"
    echo "== windows build"
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DPITVAULT_QT=OFF -DPITVAULT_BENCHMARKS=OFF
    cmake --build "$build" --parallel "$jobs" --target pitvault_unit_tests
    echo "== windows unit tests under wine"
    local prefix status=0
    prefix=$(mktemp -d)
    # Making the prefix tells of parts that a 64-bit program never needs; its words go to a log.
    WINEPREFIX="$prefix" WINEDEBUG=-all wineboot --init >"$build/wineboot.log" 2>&1
    WINEPREFIX="$prefix" WINEDEBUG=-all wine "$build/tests/pitvault_unit_tests.exe" | tr -d '\r' \
        | tee "$build/unit_tests.log" | grep -E '^\[  (FAILED|PASSED)  \]|^\[==========\]' || status=$?
    WINEPREFIX="$prefix" wineserver -w
    rm -rf "$prefix"
    local passed failed
    passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$build/unit_tests.log")
    failed=$(sed -n 's/^\([0-9]*\) FAILED TESTS\?$/\1/p' "$build/unit_tests.log")
    echo "windows: ${passed:-0} passed, ${failed:-0} failed"
    if [ "$status" -ne 0 ] || [ -z "$passed" ]; then
        grep -A 12 'Failure$' "$build/unit_tests.log" | head -n 300
        echo "the Windows unit tests failed (whole output in $build/unit_tests.log)"
        exit 1
    fi
}

run_suite plain
run_suite sanitize -DPITVAULT_SANITIZE=ON -DPITVAULT_BENCHMARKS=OFF
run_windows_suite

echo "== fuzz smoke run"
cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITVAULT_FUZZ=ON
cmake --build "$root/build/fuzz" --parallel "$jobs"
targets=("$root"/fuzz/corpus/*)
failed=()
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pids=()
    names=()
    for target in "${targets[@]:i:2}"; do
        name=$(basename "$target")
        PITVAULT_FUZZ_BUILT=1 "$root/scripts/fuzz.sh" "$name" "${PITVAULT_FUZZ_SECONDS:-60}" \
            >"$root/build/fuzz/$name.log" 2>&1 &
        pids+=($!)
        names+=("$name")
    done
    for j in "${!pids[@]}"; do
        if wait "${pids[$j]}"; then
            echo "${names[$j]}: $(grep -h 'stat::number_of_executed_units' "$root/build/fuzz/${names[$j]}.log")"
        else
            echo "${names[$j]} FAILED:"
            tail -n 40 "$root/build/fuzz/${names[$j]}.log"
            failed+=("${names[$j]}")
        fi
    done
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found inputs that fail in: ${failed[*]} (kept in fuzz/crashes)"
    exit 1
fi
