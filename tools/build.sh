#!/usr/bin/env bash
# Configures and builds maskfire, with warnings as errors. Usage: tools/build.sh [--sanitize] [--release]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
# Line tables only (-g1): backtraces and sanitizer reports keep their file and line, and the
# build is a quarter cheaper and half the size of one with full debug information.
args=(-DMASKFIRE_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1")
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir="$root/build-sanitize"; args+=(-DMASKFIRE_SANITIZE=ON -DMASKFIRE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
    --release) dir="$root/build-release"; args+=(-DCMAKE_BUILD_TYPE=Release -DMASKFIRE_TESTS=OFF) ;;
    *) echo "unknown option $arg" >&2; exit 2 ;;
  esac
done
cmake -S "$root" -B "$dir" -G Ninja ${args[@]+"${args[@]}"} >/dev/null
cmake --build "$dir"
echo "$dir"
