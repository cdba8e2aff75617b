#!/usr/bin/env bash
# Keeps the C++ sources in the one house style (.clang-format).
#   bash scripts/format.sh           rewrites every tracked C++ file in place
#   bash scripts/format.sh --check   changes nothing; lists the files that differ and fails
# Installs clang-format (Debian 12: version 14) when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends clang-format
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.hpp' '*.cc')
if [ "${1:-}" = "--check" ]; then
  if ! report=$(clang-format --style=file --dry-run --Werror "${files[@]}" 2>&1); then
    mapfile -t differing < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)
    echo "format: ${#differing[@]} file(s) differ from .clang-format (run bash scripts/format.sh):"
    printf '  %s\n' "${differing[@]}"
    exit 1
  fi
  echo "format: ${#files[@]} files follow .clang-format"
else
  clang-format --style=file -i "${files[@]}"
fi
