#!/usr/bin/env bash
# Measures the game's frame work in a real window drawn by SDL's software renderer under Xvfb:
# each script of this folder is played RUNS times (default 3) and summarised, in a window of
# SIZE pixels (default 540x960).
#   tools/perf/measure.sh [BUILD_DIR] [RUNS] [SIZE]    e.g. tools/perf/measure.sh build 5 1080x1920
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-3}
size=${3:-540x960}
game=$(realpath "$build/dressup")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

play() {  # play NAME RUN [DATA_SEED_DIR]
  local data="$out/data-$1-$2"
  rm -rf "$data"
  mkdir -p "$data"
  if [ -n "${3:-}" ]; then cp -r "$3"/. "$data"/; fi
  xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --window-size "$size" --data-dir "$data" --seed 1 \
    --script "$here/$1.script" --frame-stats "$out/$1-$2.json" >"$out/$1-$2.log" 2>&1 ||
    { echo "$1 run $2 failed:"; tail -n 3 "$out/$1-$2.log"; return 1; }
}

# 50 screenshots of the menu for the gallery.
shots="$out/shots"
mkdir -p "$shots"
printf 'pref-set FirstTime int 1\npref-set PlayerName string Mia\nload Menu\nwait-scene Menu 10\nframes 2\nshot %s\nquit\n' \
  "$shots/one.png" | SDL_VIDEODRIVER=dummy "$game" --headless --data-dir "$out/shot-data" --seed 1 --script - >/dev/null 2>&1
for n in $(seq 0 49); do cp "$shots/one.png" "$shots/Dressup Game Screenshot $n.png"; done
rm "$shots/one.png"

summary() { python3 "$here/summarise.py" "$@"; }
for run in $(seq 1 "$runs"); do
  echo "== run $run"
  play menu "$run" && summary "$out/menu-$run.json" --scene Menu --start 1
  play dressing "$run" && summary "$out/dressing-$run.json" --scene City --start 0.5
  play makeup_idle "$run" && summary "$out/makeup_idle-$run.json" --scene City --start 5
  play lipstick_drag "$run" && summary "$out/lipstick_drag-$run.json" --scene City --start 6.8 --end 18.5
  play match_start "$run" && summary "$out/match_start-$run.json" --scene City --first &&
    summary "$out/match_start-$run.json" --scene City
  play gallery "$run" "$shots" && summary "$out/gallery-$run.json" --scene Menu --start 1
done
