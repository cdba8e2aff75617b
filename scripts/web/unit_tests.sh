#!/usr/bin/env bash
# Runs the web build's unit tests under node (build-web/cli/tests/*.js), leaving out the ones
# listed in tests/web/native_only_tests.txt. Usage: unit_tests.sh BUILD_WEB_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "$1")
filter=$(grep -v '^#' tests/web/native_only_tests.txt | awk 'NF {print $1}' | paste -sd: -)
failed=0
for program in "$out"/cli/tests/web_test_*.js; do
  echo "== $(basename "$program" .js)"
  # Why a temporary working folder: some tests write relative paths.
  (cd "$(mktemp -d)" && DRESSUP_LOG_QUIET=1 node --no-experimental-fetch "$program" --gtest_filter="-$filter" \
    --gtest_brief=1) || failed=1
done
exit $failed
