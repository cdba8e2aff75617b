#!/usr/bin/env bash
# Writes the site, build-web/site/: the page (web/), the game built for the browser, the content
# in two packages (what the first screens need, loaded before the first frame; the match's
# pictures, loaded after it), the labels' fonts, the icons, the manifest and the
# service worker with the list of the site's files. Usage: site.sh BUILD_WEB_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "$1")
site="$out/site"
export NODE_PATH=/usr/share/nodejs
rm -rf "$site"
mkdir -p "$site/icons"
cp web/index.html web/page.js web/manifest.webmanifest "$site/"
cp "$out/browser/dressup.js" "$out/browser/dressup.wasm" "$site/"

later=(art/items art/opponents art/icons art/tools art/stages art/rig)
start=()
for entry in content/* content/art/*; do
  rel=${entry#content/}
  case " art sound ${later[*]} README.md " in *" $rel "*) continue ;; esac
  start+=(--preload "$PWD/$entry@/content/$rel")
done
# The sounds as Ogg Vorbis under their own names (SDL_mixer reads a file by what it holds): a
# tenth of the bytes before the first frame. Encoded again only when a sound changes.
sounds="$out/sounds"
mkdir -p "$sounds"
for wav in content/sound/*.wav; do
  ogg="$sounds/$(basename "$wav")"
  [ "$ogg" -nt "$wav" ] || oggenc -Q -q 4 -o "$ogg" "$wav"
done
start+=(--preload "$sounds@/content/sound")
fonts=/usr/share/fonts/truetype/dejavu
start+=(--preload "$fonts/DejaVuSans.ttf@/content/fonts/DejaVuSans.ttf"
  --preload "$fonts/DejaVuSans-Bold.ttf@/content/fonts/DejaVuSans-Bold.ttf")
packager=/usr/share/emscripten/tools/file_packager.py
(cd "$site" && python3 "$packager" content-start.data "${start[@]}" --js-output=content-start.js >/dev/null)
later_args=()
for rel in "${later[@]}"; do later_args+=(--preload "$PWD/content/$rel@/content/$rel"); done
(cd "$site" && python3 "$packager" content-later.data "${later_args[@]}" --js-output=content-later.js >/dev/null)

svg=packaging/icons/hicolor/scalable/apps/org.styleduel.dressup.svg
for size in 192 512; do rsvg-convert -w "$size" -h "$size" -o "$site/icons/icon-$size.png" "$svg"; done

# The service worker keeps every file of this build; its name changes with their contents.
files=$(cd "$site" && find . -type f ! -name service_worker.js | sed 's#^\./##' | sort)
build=$(cd "$site" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$( (echo "./"; echo "$files") | python3 -c 'import json,sys; print(json.dumps([l.strip() for l in sys.stdin if l.strip()]))')
sed -e "s#@BUILD@#dressup-$build#" -e "s#@FILES@#$list#" web/service_worker.js >"$site/service_worker.js"
echo "site: $site ($(du -sh "$site" | cut -f1), build $build)"
