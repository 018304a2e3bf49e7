#!/usr/bin/env bash
# Sets the machine up, then builds and runs every test twice: a plain build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds the program and its tests for Windows
# with MinGW and runs the unit and widget tests under Wine; last, every fuzz target runs for a
# minute, two at a time (PITVAULT_FUZZ_SECONDS changes the minute). Needs no display.
# With --quick, after the same set-up, only the plain build and its tests: the loop of editing and testing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=false
if [ $# -eq 1 ] && [ "$1" = --quick ]; then
    quick=true
elif [ $# -ne 0 ]; then
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
fi

# shellcheck source=scripts/lib/windows.sh
. "$root/scripts/lib/windows.sh"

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

# Pitvault as Windows runs it: the program and every test built with MinGW against the Qt that
# windows-qt.sh keeps outside the clone (built first when it is missing), then the unit tests and
# the widget tests run under Wine, the widget tests on the offscreen platform.
run_windows_suite() {
    local build="$root/build/windows-tests"
    echo "== windows build"
    windows_wine_prefix "$build/wineboot.log"
    windows_configure "$build"
    cmake --build "$build" --parallel "$jobs"
    echo "== windows tests under wine"
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900
    tr -d '\r' <"$build/Testing/Temporary/LastTest.log" | awk '
        /^\[  PASSED  \] [0-9]+ tests?\./ { unit = $4 }
        /^Totals:/ { passed += $2; failed += $4 }
        END { printf "windows: %d unit tests passed; widget tests: %d passed, %d failed\n", unit, passed, failed }'
}

run_suite plain
if [ "$quick" = true ]; then
    exit 0
fi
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
