#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it: in a window when a display exists,
# otherwise the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRESSUP_BENCH=OFF
cmake --build build --target dressup
exec ./build/dressup "$@"
