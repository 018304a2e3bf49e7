#!/usr/bin/env bash
# Sets the machine up, builds Pitvault and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DPITVAULT_TESTS=OFF -DPITVAULT_BENCHMARKS=OFF
cmake --build "$root/build/release" --parallel --target pitvault
exec "$root/build/release/pitvault"
