#!/usr/bin/env bash
# Runs every test program of a build once more, its tests in a shuffled order, and prints the
# seed first: a test that leans on what another left behind fails here even when ctest (one
# process per test) passes. Repeat an order with: bash scripts/shuffled_tests.sh BUILD SEED
set -euo pipefail
build=${1:-build}
seed=${2:-$((RANDOM % 99999 + 1))}
echo "shuffled test run, seed $seed (repeat: bash scripts/shuffled_tests.sh $build $seed)"
# Why no environment here: each test program sets the one its tests run with itself.
failed=()
skipped=()
for program in "$build"/tests/test_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  log=$(mktemp)
  if "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
    echo "  passed: $(basename "$program")"
  else
    grep -E '^\[  FAILED  \]|Failure' "$log" | head -40 || true
    failed+=("$(basename "$program")")
  fi
  while IFS= read -r line; do skipped+=("$line"); done < <(grep -E '^  skipped ' "$log" || true)
  rm -f "$log"
done
if [ ${#skipped[@]} -ne 0 ]; then
  echo "skipped in the shuffled run: ${#skipped[@]}"
  printf '%s\n' "${skipped[@]}"
fi
if [ ${#failed[@]} -ne 0 ]; then
  echo "shuffled run with seed $seed failed in: ${failed[*]}"
  exit 1
fi
