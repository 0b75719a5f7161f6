#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with the address and undefined-behaviour checks)
# in build/fuzz and runs them.
#   Tools/fuzz.sh TARGET SECONDS [libFuzzer options...]   one target for that long
#   Tools/fuzz.sh all SECONDS [libFuzzer options...]      each in turn
# TARGET is one of: level skeleton atlas lists wav ogg image. Any finding (crash, leak,
# timeout, memory limit) makes the exit status non-zero; the input that showed it is
# kept in build/fuzz/findings/TARGET/. Seeds are copied from Resources/ (and the audio
# test fixtures, with Ogg tones encoded on the spot) into build/fuzz/seeds/ at every
# run; what the fuzzer learns is kept in build/fuzz/corpus/. PLIM_JOBS sets the
# build's parallelism (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(level skeleton atlas lists wav ogg image)
usage() { echo "usage: Tools/fuzz.sh {${TARGETS[*]// /|}|all} SECONDS [libFuzzer options...]" >&2; exit 2; }
[[ $# -ge 2 ]] || usage
what=$1 seconds=$2
shift 2
[[ $seconds =~ ^[0-9]+$ ]] || usage
if [[ $what == all ]]; then
  chosen=("${TARGETS[@]}")
else
  [[ " ${TARGETS[*]} " == *" $what "* ]] || usage
  chosen=("$what")
fi

BUILD=build/fuzz
ROOT=$PWD
Tools/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIM_BUILD_TESTS=OFF -DPLIM_BUILD_FUZZERS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
build_targets=()
for t in "${chosen[@]}"; do build_targets+=(--target "fuzz_$t"); done
# Ogg seeds beyond the one test fixture are encoded at every run.
if [[ " ${chosen[*]} " == *" ogg "* ]]; then build_targets+=(--target fuzz_seed_maker); fi
# The sounds and skeletons are generated data; make them when this checkout has none yet.
if ! compgen -G "Resources/Sounds/*.wav" >/dev/null || ! compgen -G "Resources/Textures/spine_resourses/*/*.atlas" >/dev/null; then
  build_targets+=(--target generated_data)
fi
cmake --build "$BUILD" -j"${PLIM_JOBS:-6}" "${build_targets[@]}"

seeds_of() {
  case $1 in
    level) ls Resources/JSON/Demos/*.json Resources/JSON/Archetype/*.json ;;
    skeleton) find Resources/Textures -name '*.json' ;;
    atlas) find Resources/Textures -name '*.atlas' ;;
    lists) ls Resources/JSON/Resources/*.json ;;
    wav) ls Resources/Sounds/*.wav ;;
    ogg) ls Tests/Platform/AudioFixtures/*.ogg ;;
    image) find Resources/Textures -name '*.png' ;;
  esac
}

failed=()
summary=()
for t in "${chosen[@]}"; do
  # Absolute: the targets work in scratch folders of their own.
  seeds="$ROOT/$BUILD/seeds/$t" corpus="$ROOT/$BUILD/corpus/$t" findings="$ROOT/$BUILD/findings/$t"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings"
  seeds_of "$t" | while read -r f; do cp "$f" "$seeds/"; done
  if [[ $t == ogg ]]; then "$BUILD/fuzz_seed_maker" "$seeds"; fi
  log="$BUILD/$t.log"
  echo "== fuzz_$t for ${seconds}s"
  status=0
  # Standard output is closed: the readers print a line for every bad value. The run
  # happens in the build folder, so nothing it leaves lands in the checkout.
  mkdir -p "$BUILD/work"
  (cd "$BUILD/work" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$ROOT/$BUILD/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$corpus" "$seeds") >"$log" 2>&1 || status=$?
  # The last progress line's count (with -fork=N it sums the workers').
  runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  files=$(find "$corpus" -type f | wc -l)
  if [[ $status -ne 0 ]]; then
    failed+=("$t")
    echo "fuzz_$t FOUND A FAULT (exit $status); see $log and $findings/"
    grep -m1 -E 'ERROR|SUMMARY|runtime error|Timeout|out-of-memory' "$log" || tail -5 "$log"
  fi
  summary+=("fuzz_$t: ${runs:-?} runs, corpus $files files")
done
printf '%s\n' "${summary[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Findings in: ${failed[*]}"
  exit 1
fi
