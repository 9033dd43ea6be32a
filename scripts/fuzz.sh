#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for a while, a few at a time.
#   scripts/fuzz.sh [seconds per target (60)] [targets at once (4)]
# Builds build-fuzz with clang (QUORIX_FUZZ) when needed.  Each target
# starts from its seeds in tests/fuzz/corpus/NAME and keeps what it finds
# in build-fuzz/fuzz-work/NAME/corpus; a crashing input is left there as
# crash-* (copy it into the seed folder with the fix, so it stays a test).
# Prints one line per target: time, executions, corpus size, crashes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
parallel="${2:-4}"
cd "$root"

command -v clang++ > /dev/null || { echo "fuzzing needs clang++ (and libFuzzer, libclang-rt-*-dev)" >&2; exit 1; }
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUORIX_FUZZ=ON -DQUORIX_TESTS=OFF -DQUORIX_BENCH=OFF > /dev/null
fi
cmake --build build-fuzz -j"$parallel" > /dev/null

targets=()
for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done

run_one() {  # NAME
  local name="$1" work="build-fuzz/fuzz-work/$1"
  mkdir -p "$work/corpus"
  cp -f data/SEA-MAP.DAT "$work/"  # the batch line reads the grid from where it runs
  local seeds
  seeds="$(pwd)/tests/fuzz/corpus/$name"
  (cd "$work" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "../../tests/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 \
    -print_final_stats=1 -artifact_prefix=./ corpus "$seeds" > fuzz.log 2>&1) || true
  local execs crashes
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/fuzz.log" | grep -o '[0-9]*$' || echo '?')"
  crashes="$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)"
  printf '%-12s %5ss %12s executions %6s corpus files %3s crashes\n' "$name" "$seconds" "$execs" \
    "$(find "$work/corpus" -type f | wc -l)" "$crashes"
}
export -f run_one
export seconds
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
found="$(find build-fuzz/fuzz-work -maxdepth 2 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)"
[ "$found" -eq 0 ] || { echo "$found findings under build-fuzz/fuzz-work (see each fuzz.log)" >&2; exit 1; }
