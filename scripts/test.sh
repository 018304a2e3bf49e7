#!/usr/bin/env bash
# Sets the machine up, then builds and runs every test twice: a plain build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer. Needs no display.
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

run_suite plain
run_suite sanitize -DPITVAULT_SANITIZE=ON -DPITVAULT_BENCHMARKS=OFF
