#!/usr/bin/env bash
# The bot plays many levels in one process under AddressSanitizer (lost levels are restarted),
# with the resident memory logged every 50 levels; the memory must stay flat.
#
# Usage: tools/soak.sh [-n LEVELS] [-b BINARY] [-s SEED] [-g GROWTH_KIB] [-e EVERY] [-f FRAME_TIME]
#   -n LEVELS     levels to play (default 1000)
#   -b BINARY     the game (default: the sanitizer build, made by tools/build.sh --sanitize)
#   -s SEED       the run's seed (default 1)
#   -g GROWTH_KIB allowed growth from the second measurement to the last (default 16384); the
#                 first is warm-up (the sanitizer's quarantine of freed blocks is still filling)
#   -e EVERY      levels between measurements (default 50)
#   -f FRAME_TIME seconds of game time per frame (default 1/60; 1/30 plays a level in half the frames)
# Prints the measurements and exits 0 when no sanitizer reported and the memory stayed flat.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
levels=1000
binary=""
seed=1
growth=16384
every=50
frame_time=""
while getopts "n:b:s:g:e:f:" option; do
  case "$option" in
    n) levels="$OPTARG" ;;
    b) binary="$OPTARG" ;;
    s) seed="$OPTARG" ;;
    g) growth="$OPTARG" ;;
    e) every="$OPTARG" ;;
    f) frame_time="$OPTARG" ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
for number in "$levels" "$seed" "$growth" "$every"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "soak: '$number' is not a whole number" >&2; exit 2; }
done
if [ -z "$binary" ]; then
  binary="$(bash "$root/tools/build.sh" --sanitize | tail -n 1)/app/maskfire"
fi
[ -x "$binary" ] || { echo "soak: no game at $binary" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
log="$(mktemp "${TMPDIR:-/tmp}/maskfire-soak-XXXXXX.log")"
start=$(date +%s)
status=0
"$binary" bot --levels "1-$levels" --keep-going --offline --seed "$seed" --time-limit 600 \
  --memory-every "$every" ${frame_time:+--frame-time "$frame_time"} >"$log.lines" 2>"$log" ||
  status=$?
seconds=$(( $(date +%s) - start ))
grep -o "Bot: [0-9]* levels played, resident memory [0-9]* KiB" "$log" | sed 's/^Bot: /soak: /' || true
# The baseline is the second measurement when there are several: until then the sanitizer's
# quarantine of freed blocks and the pools are still filling.
measured="$(sed -n 's/.*resident memory \([0-9]*\) KiB/\1/p' "$log")"
first="$(echo "$measured" | sed -n '2p')"
[ -n "$first" ] || first="$(echo "$measured" | sed -n '1p')"
last="$(echo "$measured" | tail -n 1)"
won="$(grep -c " won " "$log.lines" || true)"
played="$(grep -c "^level " "$log.lines" || true)"
echo "soak: $played levels played ($won won) in ${seconds} s; $(tail -n 1 "$log.lines")"
if grep -q "ERROR: AddressSanitizer\|runtime error:\|ERROR: LeakSanitizer" "$log"; then
  echo "soak: the sanitizers reported; see $log" >&2
  exit 1
fi
if (( played < levels )); then
  echo "soak: stopped after $played of $levels levels (exit $status); see $log" >&2
  exit 1
fi
if [ -n "$first" ] && (( last - first > growth )); then
  echo "soak: memory grew from $first KiB to $last KiB; see $log" >&2
  exit 1
fi
rm -f "$log" "$log.lines"
