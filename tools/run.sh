#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window when a display is
# available, headless otherwise. Extra arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
dir="$(bash "$root/tools/build.sh" | tail -n 1)"
exec "$dir/app/maskfire" "$@"
