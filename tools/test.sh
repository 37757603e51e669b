#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Usage: tools/test.sh [--sanitize]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
dir="$(bash "$root/tools/build.sh" "$@" | tail -n 1)"
export SDL_AUDIODRIVER=dummy
# Under the sanitizers the software renderer draws on the calling thread: LeakSanitizer's check
# at exit can crash while the renderer's own threads are going away.
for arg in "$@"; do
  if [ "$arg" = --sanitize ]; then export LP_NUM_THREADS=0; fi
done
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
