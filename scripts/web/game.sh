#!/usr/bin/env bash
# Builds the game for node (build-web/cli/dressup.js, the headless command line) and for the
# browser (build-web/browser), then writes the site to build-web/site/.
# Usage: game.sh BUILD_WEB_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "$1")
prefix="$out/deps/prefix"
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
# Why no Debian hardening flags: they are for native programs (glibc's FORTIFY_SOURCE, ELF's
# RELRO); WebAssembly keeps code and stack apart on its own.
configure() {  # build folder, target (node or browser), more CMake options
  local dir=$1 target=$2
  shift 2
  emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRESSUP_WEB_TARGET="$target" -DDRESSUP_HARDEN=OFF "$@" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" >/dev/null
}
configure "$out/cli" node
cmake --build "$out/cli" -j "$jobs"
# Why smaller code for the page: its bytes come before the first frame.
configure "$out/browser" browser -DCMAKE_BUILD_TYPE=MinSizeRel
cmake --build "$out/browser" -j "$jobs" --target dressup
bash scripts/web/site.sh "$out"
