#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (when clang is installed) and runs each for a
# bounded time from its corpus in fuzz/corpus/<name>. New inputs go to a scratch folder, so
# the committed corpus stays as it is; a crash leaves its input in build-fuzz/crashes/.
#   FUZZ_SECONDS   seconds per program (default 20)
#   FUZZ_JOBS      programs run at the same time (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; the fuzz programs are not built"
  exit 0
fi
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-4}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_FUZZ=ON \
  -DDRESSUP_BENCH=OFF >/dev/null
targets=()
for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"
mkdir -p build-fuzz/crashes
run_one() {
  local t=$1 seconds=$2 name=${1%_fuzz}
  local scratch
  scratch=$(mktemp -d)
  local log=build-fuzz/$t.log
  if build-fuzz/fuzz/"$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix=build-fuzz/crashes/"$t"- "$scratch" fuzz/corpus/"$name" >"$log" 2>&1; then
    echo "fuzz: $t $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds} s, no crash"
    rm -rf "$scratch"
  else
    echo "fuzz: $t FAILED (see $log and build-fuzz/crashes/)"
    tail -n 30 "$log"
    rm -rf "$scratch"
    return 1
  fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c "run_one {} $seconds"
