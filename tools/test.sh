#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Usage: tools/test.sh [--sanitize]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
dir="$(bash "$root/tools/build.sh" "$@" | tail -n 1)"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
