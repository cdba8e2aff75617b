#!/usr/bin/env bash
# The game in a web browser.
#   bash scripts/web.sh              installs what it needs, builds the libraries once into a
#                                    cache under build-web/, builds the game for the browser and
#                                    for node, and writes the site to build-web/site/
#   bash scripts/web.sh serve [PORT] serves build-web/site/ on 127.0.0.1 (default 8080)
#   bash scripts/web.sh test         runs the web build's tests (after the two above; the
#                                    same-game check also needs the desktop build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-web"

if [ "${1:-}" = "serve" ]; then
  port=${2:-8080}
  [ -f "$out/site/index.html" ] || { echo "web.sh: no site yet; run bash scripts/web.sh first" >&2; exit 2; }
  echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/site"
fi
if [ "${1:-}" = "test" ]; then
  bash scripts/web/unit_tests.sh "$out"
  node --test tests/web/
  exit 0
fi
[ $# -eq 0 ] || { echo "usage: bash scripts/web.sh [serve [PORT] | test]" >&2; exit 2; }

bash scripts/deps.sh
bash scripts/web/install.sh
bash scripts/web/libraries.sh "$out"
bash scripts/web/game.sh "$out"
# The browser tests' driver, puppeteer-core, from npm (Chromium is Debian's): installed again
# only when its lock file changes.
mkdir -p "$out/npm"
if ! cmp -s tests/web/package-lock.json "$out/npm/package-lock.json" || [ ! -d "$out/npm/node_modules" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$out/npm/"
  (cd "$out/npm" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
