#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (address and undefined-behaviour sanitizers) and runs them.
#
#   tools/fuzz.sh [targets|all] [seconds]  fuzz targets (a,b,c) or every one, each for `seconds` (default 600),
#                                          at most FUZZ_JOBS at once (default 4)
#   tools/fuzz.sh merge [targets|all]      minimize what the runs found into fuzz/corpus/<target>
#   tools/fuzz.sh seed                     (re)write the seed inputs from content/ and a played run's save
#   tools/fuzz.sh list                     the targets
#
# Runs grow a working corpus in build-fuzz/corpus/<target> (seeded from fuzz/corpus/<target>); crashes,
# leaks and timeouts are written to build-fuzz/artifacts/<target>/ and make the script fail. A crash fixed
# goes into fuzz/corpus/<target>/ so that the test suite replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-fuzz"
targets=(snapshot models settings config balance battle localization map input)
jobs="${FUZZ_JOBS:-4}"

die() { echo "fuzz.sh: $*" >&2; exit 2; }

known() {
  local t
  for t in "${targets[@]}"; do [ "$t" = "$1" ] && return 0; done
  return 1
}

chosen() { # "all", one target or a comma-separated list
  if [ "${1:-all}" = all ]; then echo "${targets[@]}"; return; fi
  local t
  for t in ${1//,/ }; do known "$t" || die "unknown target $t"; done
  echo "${1//,/ }"
}

ensure_clang() {
  local probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
  if command -v clang++ >/dev/null && echo "$probe" | clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
    return
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "fuzz.sh: installing clang"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends clang >/dev/null
}

build() {
  ensure_clang
  bash "$root/tools/install-deps.sh"
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DMASKFIRE_FUZZ=ON -DMASKFIRE_TESTS=OFF \
    -DMASKFIRE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo ${launcher[@]+"${launcher[@]}"} >/dev/null
  local names=()
  local t
  for t in "$@"; do names+=("fuzz_$t"); done
  cmake --build "$dir" -j "${FUZZ_BUILD_JOBS:-4}" --target "${names[@]}"
}

run_one() {
  local target="$1" seconds="$2"
  local work="$dir/corpus/$target" artifacts="$dir/artifacts/$target"
  mkdir -p "$work" "$artifacts" "$root/fuzz/corpus/$target"
  echo "fuzz.sh: $target for ${seconds}s"
  # Every input is small; 10 s for one is a hang.
  "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$target" >"$dir/$target.log" 2>&1
  local code=$?
  grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$dir/$target.log" | sed "s/^/$target /"
  if [ $code -ne 0 ]; then
    echo "fuzz.sh: $target FAILED (exit $code), see $dir/$target.log and $artifacts/" >&2
  fi
  return $code
}

merge() {
  local target
  for target in "$@"; do
    local work="$dir/corpus/$target" merged="$dir/merged/$target"
    rm -rf "$merged"
    mkdir -p "$merged" "$work"
    # Kept crash inputs stay as they are: the merge only minimizes what covers code. Edges alone
    # (no hit counts) keep the corpus in the repository small.
    "$dir/fuzz/fuzz_$target" -merge=1 -use_counters=0 -timeout=10 "$merged" "$root/fuzz/corpus/$target" "$work" \
      >"$dir/$target.merge.log" 2>&1
    find "$root/fuzz/corpus/$target" -maxdepth 1 -type f ! -name 'crash-*' ! -name 'timeout-*' ! -name 'seed-*' -delete
    # The merge names its files by their SHA-1: drop its copies of the named inputs kept above.
    local kept
    for kept in "$root/fuzz/corpus/$target"/*; do
      if [ -f "$kept" ]; then rm -f "$merged/$(sha1sum "$kept" | cut -d' ' -f1)"; fi
    done
    cp -n "$merged"/* "$root/fuzz/corpus/$target/" 2>/dev/null || true
    # The repository keeps a few hundred KB in all: past the target's share the largest found
    # inputs go (seeds and crash inputs always stay; the full set stays in build-fuzz/).
    local budget=$((${FUZZ_CORPUS_KB:-40} * 1024)) total file
    total="$(find "$root/fuzz/corpus/$target" -maxdepth 1 -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')"
    while [ "$total" -gt "$budget" ]; do
      file="$(find "$root/fuzz/corpus/$target" -maxdepth 1 -type f ! -name 'crash-*' ! -name 'timeout-*' \
        ! -name 'seed-*' -printf '%s %p\n' | sort -rn | awk 'NR == 1')"
      [ -n "$file" ] || break
      total=$((total - ${file%% *}))
      rm -f "${file#* }"
    done
    echo "fuzz.sh: $target: $(find "$root/fuzz/corpus/$target" -type f | wc -l) inputs," \
      "$(du -sk --apparent-size "$root/fuzz/corpus/$target" | cut -f1) KB"
  done
}

bundle() { # the sheets of a folder in the fuzz input form of fuzz/SheetBundle.h
  local f
  for f in "$1"/*.tsv; do
    printf '@@ %s\n' "$(basename "$f" .tsv)"
    cat "$f"
    if [ -n "$(tail -c 1 "$f")" ]; then printf '\n'; fi
  done
}

seed() {
  local c="$root/content" s
  for s in "${targets[@]}"; do mkdir -p "$root/fuzz/corpus/$s"; done
  bundle "$c/balance" >"$root/fuzz/corpus/balance/seed-content"
  bundle "$c/localization" >"$root/fuzz/corpus/localization/seed-content"
  cp "$c/BattleSettings.json" "$root/fuzz/corpus/battle/seed-content"
  local m
  for m in "$c"/maps/*.map; do cp "$m" "$root/fuzz/corpus/map/seed-$(basename "$m" .map)"; done
  cp "$root/tools/play-level1.input" "$root/fuzz/corpus/input/seed-play-level1"
  printf '{"Account":{"StoreUrl":"https://example.org/store"},"Ads":{"FillRate":0.5,"LoadLatency":1,"AutoClose":false,"Seed":7}}\n' \
    >"$root/fuzz/corpus/config/seed-sections"
  # A played level's save: the snapshot, its embedded models and the settings as the store holds them.
  local game="$root/build/app/maskfire" data
  [ -x "$game" ] || die "seed needs the game built: tools/build.sh"
  data="$(mktemp -d)"
  SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$data" --seed 1 --input "$root/tools/play-level1.input" \
    --frames 3000 --log-level error
  local store="$data/store.sqlite3"
  sqlite3 "$store" "SELECT value FROM kv WHERE key='snapshot'" | head -c -1 >"$root/fuzz/corpus/snapshot/seed-played"
  [ -s "$root/fuzz/corpus/snapshot/seed-played" ] || die "the played run left no snapshot"
  printf '{"_muteMusic":true,"_muteSound":false,"_vibration":true}' >"$root/fuzz/corpus/settings/seed-changed"
  python3 - "$root/fuzz/corpus/snapshot/seed-played" "$root/fuzz/corpus/models" <<'PY'
import json, sys
snapshot = json.load(open(sys.argv[1]))
open(sys.argv[2] + "/seed-game", "w").write("0" + snapshot["_gameStr"])
open(sys.argv[2] + "/seed-items", "w").write("1" + snapshot["_itemsStr"])
PY
  rm -rf "$data"
  echo "fuzz.sh: seeds written below fuzz/corpus/"
}

case "${1:-all}" in
  list) printf '%s\n' "${targets[@]}" ;;
  seed) seed ;;
  merge)
    read -r -a picked <<<"$(chosen "${2:-all}")"
    build "${picked[@]}"
    merge "${picked[@]}"
    ;;
  *)
    read -r -a picked <<<"$(chosen "${1:-all}")"
    seconds="${2:-600}"
    build "${picked[@]}"
    export -f run_one
    export dir root
    printf '%s\n' "${picked[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds"
    ;;
esac
