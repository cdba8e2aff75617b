#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it: in a window when a display exists,
# otherwise the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Why: the same build folder and type as scripts/test.sh, so switching between playing and
# testing rebuilds nothing; only the game itself and what installing it needs (the man page,
# the changelog) are built here.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target dressup install_docs
exec ./build/dressup "$@"
