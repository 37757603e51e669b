#!/usr/bin/env bash
# Kills the game at random moments around a level transition, again and again, and checks that
# every restart finds a readable snapshot no older than the last level it saw completed.
#
# Usage: tools/kill-loop.sh [-n COUNT] [-b BINARY] [-i INPUT] [-r REGION] [-w MS] [-f FRAMES] [-k]
#        tools/kill-loop.sh -B [-n CYCLES] [-b BINARY] [-w MS] [-k]
#   -B         the bot plays on one data folder, killed at a random moment of each cycle (up to
#              MS milliseconds after its start, default 3000) and started again on the same
#              folder; reports cycles, damaged stores, snapshots moved aside and the largest step
#              back in progress (the region loaded against the last one the killed run saved)
#   -n COUNT   kills (default 200)
#   -b BINARY  the game (default build/app/maskfire)
#   -i INPUT   scripted input that plays into the transition (default tools/play-level1.input;
#              "none" for no input)
#   -r REGION  the region the transition leads to: its save logs "Saved on region REGION"
#              (default 2; 1 is the first save of a new game)
#   -w MS      kills fall within MS milliseconds either side of that save (default 60)
#   -f FRAMES  frames of one run (default 20000)
#   -k         keep the data folders and logs of passing runs too
# Each run starts a new game in a fresh data folder. Exit status 0 when every restart passed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
count=200
binary="$root/build/app/maskfire"
input="$root/tools/play-level1.input"
region=2
window=60
frames=20000
keep=0
bot=0
while getopts "Bn:b:i:r:w:f:k" option; do
  case "$option" in
    B) bot=1 ;;
    n) count="$OPTARG" ;;
    b) binary="$OPTARG" ;;
    i) input="$OPTARG" ;;
    r) region="$OPTARG" ;;
    w) window="$OPTARG" ;;
    f) frames="$OPTARG" ;;
    k) keep=1 ;;
    *) sed -n '2,21p' "$0" >&2; exit 2 ;;
  esac
done
for number in "$count" "$region" "$window" "$frames"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "kill-loop: '$number' is not a whole number" >&2; exit 2; }
done
[ -x "$binary" ] || { echo "kill-loop: no game at $binary (build it first)" >&2; exit 2; }
if (( bot )); then
  export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
  (( window == 60 )) && window=3000
  work="$(mktemp -d "${TMPDIR:-/tmp}/maskfire-kill-loop-XXXXXX")"
  data="$work/data"
  mkdir -p "$data"
  child=""
  trap '[ -n "$child" ] && kill -KILL "$child" 2>/dev/null || true' EXIT
  damaged=0
  aside=0
  step_back=0
  saved=0
  failures=0
  for ((cycle = 1; cycle <= count; ++cycle)); do
    log="$work/cycle-$cycle.log"
    "$binary" bot --levels 1-100000 --offline --log-level debug --seed "$cycle" --data-dir "$data" >"$log" 2>&1 &
    child=$!
    delay=$(( (RANDOM * 32768 + RANDOM) % (window + 1) ))
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
    child=""
    grep -Eqi "can.t be read|damaged|from the snapshot backup|store.*(locked|busy|read-only)" "$log" &&
      damaged=$((damaged + 1))
    grep -qi "moved aside" "$log" && aside=$((aside + 1))
    loaded="$(sed -n 's/.*Progress loaded: region \([0-9]*\),.*/\1/p' "$log" | head -n 1)"
    if [ -z "$loaded" ] && grep -q "Progress loaded\|No saved progress" "$log"; then
      loaded=1
    fi
    if [ -n "$loaded" ] && (( saved - loaded > step_back )); then
      step_back=$(( saved - loaded ))
    fi
    last="$(sed -n 's/.*Saved on region \([0-9]*\)$/\1/p' "$log" | tail -n 1)"
    [ -n "$last" ] && saved=$last
  done
  # A last, whole start on the folder: it must load what the last cycle saved.
  "$binary" --headless --offline --log-level debug --frames 13 --data-dir "$data" >"$work/final.log" 2>&1 ||
    failures=$((failures + 1))
  loaded="$(sed -n 's/.*Progress loaded: region \([0-9]*\),.*/\1/p' "$work/final.log" | head -n 1)"
  if [ -n "$loaded" ] && (( saved - loaded > step_back )); then
    step_back=$(( saved - loaded ))
  fi
  grep -Eqi "can.t be read|damaged|from the snapshot backup" "$work/final.log" && damaged=$((damaged + 1))
  echo "kill-loop: $count cycles with the bot, reached region ${loaded:-1}; $damaged damaged stores, $aside snapshots moved aside, largest step back $step_back"
  # A step back of one is the level in play when the kill came (its save is at its end).
  if (( damaged == 0 && aside == 0 && step_back <= 1 && failures == 0 )); then
    (( keep == 0 )) && rm -rf "$work"
    exit 0
  fi
  echo "kill-loop: logs and the data folder in $work" >&2
  exit 1
fi
arguments=(--headless --offline --log-level debug --frames "$frames")
if [ "$input" != "none" ]; then
  [ -f "$input" ] || { echo "kill-loop: no input script $input" >&2; exit 2; }
  arguments+=(--input "$input")
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

work="$(mktemp -d "${TMPDIR:-/tmp}/maskfire-kill-loop-XXXXXX")"
children=()
cleanup() {
  for child in "${children[@]}"; do kill -KILL "$child" 2>/dev/null || true; done
}
trap cleanup EXIT

now_ms() { date +%s%3N; }

# One run up to the transition: where its save falls after the start, in milliseconds.
calibration="$work/calibration"
mkdir -p "$calibration/data"
start=$(now_ms)
"$binary" "${arguments[@]}" --seed 1 --data-dir "$calibration/data" >"$calibration/log" 2>&1 &
children+=($!)
saved_at=""
while kill -0 "${children[-1]}" 2>/dev/null; do
  if grep -q "Saved on region $region\$" "$calibration/log"; then
    saved_at=$(( $(now_ms) - start ))
    kill -KILL "${children[-1]}" 2>/dev/null || true
    break
  fi
  sleep 0.005
done
wait "${children[-1]}" 2>/dev/null || true
if [ -z "$saved_at" ]; then
  if grep -q "Saved on region $region\$" "$calibration/log"; then
    saved_at=$(( $(now_ms) - start ))
  else
    echo "kill-loop: the run never saves on region $region; see $calibration/log" >&2
    exit 1
  fi
fi
echo "kill-loop: the transition to region $region is saved about ${saved_at} ms after the start"

# What a restart must never say about the store or the snapshot.
alarm="can.t be read|damaged|moved aside|from the snapshot backup|store.*(locked|busy|read-only)"
failures=0
before=0
after=0
for ((run = 1; run <= count; ++run)); do
  dir="$work/run-$run"
  mkdir -p "$dir/data"
  delay=$(( saved_at - window + RANDOM % (2 * window + 1) ))
  (( delay < 0 )) && delay=0
  "$binary" "${arguments[@]}" --seed "$run" --data-dir "$dir/data" >"$dir/killed.log" 2>&1 &
  pid=$!
  children+=("$pid")
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  # The last progress the killed run saw written: the transition's save, an earlier one, or none.
  expected=0
  if grep -q "Saved on region $region\$" "$dir/killed.log"; then
    expected=$region
    after=$((after + 1))
  else
    before=$((before + 1))
    if grep -q "Saved on region" "$dir/killed.log"; then
      expected=1
    fi
  fi

  problem=""
  status=0
  "$binary" --headless --offline --log-level debug --frames 13 --data-dir "$dir/data" >"$dir/restart.log" 2>&1 ||
    status=$?
  loaded="$(sed -n 's/.*Progress loaded: region \([0-9]*\),.*/\1/p' "$dir/restart.log" | head -n 1)"
  if (( status != 0 )); then
    problem="the restart exited with $status"
  elif grep -Eqi "$alarm" "$dir/restart.log"; then
    problem="the restart reported: $(grep -Ei "$alarm" "$dir/restart.log" | head -n 1)"
  elif [ -z "$loaded" ]; then
    if (( expected > 0 )); then
      problem="no progress loaded although region $expected was saved"
    fi
  elif (( loaded < expected )); then
    problem="loaded region $loaded, older than the saved region $expected"
  fi
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "kill-loop: run $run (killed after ${delay} ms): $problem; see $dir" >&2
  elif (( keep == 0 )); then
    rm -rf "$dir"
  fi
done

echo "kill-loop: $count kills, $before before the transition's save and $after after it; $failures failed"
if (( failures == 0 && keep == 0 )); then
  rm -rf "$work"
else
  echo "kill-loop: logs and data folders in $work"
fi
(( failures == 0 ))
