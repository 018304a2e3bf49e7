#!/usr/bin/env bash
# One fuzzing campaign of one reader: builds the fuzz configuration (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) in build/fuzz and runs TARGET for SECONDS with the dictionary and the
# seed corpus. New inputs go to build/fuzz/corpus/TARGET; an input that crashes, breaks a property or
# runs longer than 10 s is saved in fuzz/crashes/TARGET, where the normal test suite replays it.
#   scripts/fuzz.sh TARGET SECONDS    (TARGET: a folder name of fuzz/corpus)
# With PITVAULT_FUZZ_BUILT=1 the build is taken as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -ne 2 ] || [ ! -d "$root/fuzz/corpus/$1" ]; then
    echo "usage: $0 TARGET SECONDS, TARGET one of: $(ls "$root/fuzz/corpus" | tr '\n' ' ')" >&2
    exit 2
fi
target=$1
seconds=$2

if [ "${PITVAULT_FUZZ_BUILT:-0}" != 1 ]; then
    cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPITVAULT_FUZZ=ON >/dev/null
    cmake --build "$root/build/fuzz" --target "pitvault_fuzz_$target" --parallel "$(nproc)"
fi

work="$root/build/fuzz/corpus/$target"
mkdir -p "$work" "$root/fuzz/crashes/$target"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$root/build/fuzz/fuzz/pitvault_fuzz_$target" -dict="$root/fuzz/pitvault.dict" -max_total_time="$seconds" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$root/fuzz/crashes/$target/" \
    "$work" "$root/fuzz/corpus/$target"
