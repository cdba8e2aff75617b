#!/usr/bin/env bash
# Writes the site, build-web/site/: the page (web/), the game built for the browser, the content
# in packages (the first, before the first frame, holds only what the launch and splash screens
# need; the menus' pictures, the matches' pictures and the fallback fonts follow it, in that
# order, after the first frame), the icons, the manifest, the notices of what the site ships
# from Debian, and the service worker with the list of the site's files.
# Usage: site.sh BUILD_WEB_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "$1")
site="$out/site"
export NODE_PATH=/usr/share/nodejs
rm -rf "$site"
mkdir -p "$site/icons"
cp web/index.html web/page.js web/keyboard.js web/manifest.webmanifest "$site/"
cp "$out/browser/dressup.js" "$out/browser/dressup.wasm" "$site/"
packager=/usr/share/emscripten/tools/file_packager.py
pack() {  # package name, then its --preload arguments
  local name=$1
  shift
  (cd "$site" && python3 "$packager" "content-$name.data" "$@" --js-output="content-$name.js" >/dev/null)
}

# What the launch and splash screens draw or measure, and the window's icon (a browser test
# checks that they look for nothing else before the menus' package is in).
splash=(app_icon splash_bg logo spinner popup panel btn_pink btn_mint btn_lilac coin)
match=(art/items art/opponents art/icons art/tools art/stages art/rig)
start=() menu=()
for entry in content/* content/art/*; do
  rel=${entry#content/}
  case " art sound art/ui README.md ${match[*]} " in *" $rel "*) continue ;; esac
  # Why the catalog first: the game reads it once, at its first picture, on the launch screen.
  case $rel in
    art/catalog.json) start+=(--preload "$PWD/$entry@/content/$rel") ;;
    art/*) menu+=(--preload "$PWD/$entry@/content/$rel") ;;
    *) start+=(--preload "$PWD/$entry@/content/$rel") ;;
  esac
done
for picture in content/art/ui/*.png; do
  name=$(basename "$picture" .png)
  case " ${splash[*]} " in
    *" $name "*) start+=(--preload "$PWD/$picture@/content/art/ui/$name.png") ;;
    *) menu+=(--preload "$PWD/$picture@/content/art/ui/$name.png") ;;
  esac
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
dejavu=/usr/share/fonts/truetype/dejavu
start+=(--preload "$dejavu/DejaVuSans.ttf@/content/fonts/DejaVuSans.ttf"
  --preload "$dejavu/DejaVuSans-Bold.ttf@/content/fonts/DejaVuSans-Bold.ttf")
pack start "${start[@]}"
pack menu "${menu[@]}"
match_args=()
for rel in "${match[@]}"; do match_args+=(--preload "$PWD/content/$rel@/content/$rel"); done
pack match "${match_args[@]}"
# The fallback fonts for names in other writing systems and emoji, where the desktop finds them
# (the text cache looks there, in its own order): the Debian packages the game's package
# recommends.
fallbacks=(/usr/share/fonts/truetype/freefont/FreeSans.ttf /usr/share/fonts/truetype/freefont/FreeSerif.ttf
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
font_args=()
for font in "${fallbacks[@]}"; do
  [ -f "$font" ] || { echo "site.sh: $font is missing (scripts/deps.sh installs it)" >&2; exit 1; }
  font_args+=(--preload "$font@$font")
done
pack fonts "${font_args[@]}"

# What the site ships from Debian besides the game: the fonts and the libraries built into the
# game's code, each with its Debian copyright file, and the licences those files point to.
{
  echo "Style Duel in a browser ships these works of others, from Debian 12 packages."
  echo "Each section is the package's Debian copyright file; the licences they name follow at the end."
  echo "The sources of every package are in the Debian archive (apt-get source PACKAGE)."
  for pkg in fonts-dejavu-core fonts-freefont-ttf fonts-droid-fallback fonts-noto-color-emoji; do
    printf '\n==== %s %s (fonts)\n\n' "$pkg" "$(dpkg-query -W -f='${Version}' "$pkg")"
    cat "/usr/share/doc/$pkg/copyright"
  done
  for dir in "$out"/deps/src/*/debian; do
    src=$(basename "$(dirname "$dir")")
    printf '\n==== %s (built into dressup.wasm)\n\n' "$src"
    cat "$dir/copyright"
  done
  for licence in GPL-3 LGPL-2.1 Apache-2.0; do
    printf '\n==== The licence %s\n\n' "$licence"
    cat "/usr/share/common-licenses/$licence"
  done
} >"$site/licences.txt"

svg=packaging/icons/hicolor/scalable/apps/org.styleduel.dressup.svg
for size in 192 512; do rsvg-convert -w "$size" -h "$size" -o "$site/icons/icon-$size.png" "$svg"; done

# The service worker keeps every file of this build; its name changes with their contents.
files=$(cd "$site" && find . -type f ! -name service_worker.js | sed 's#^\./##' | sort)
build=$(cd "$site" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$( (echo "./"; echo "$files") | python3 -c 'import json,sys; print(json.dumps([l.strip() for l in sys.stdin if l.strip()]))')
sed -e "s#@BUILD@#dressup-$build#" -e "s#@FILES@#$list#" web/service_worker.js >"$site/service_worker.js"
echo "site: $site ($(du -sh "$site" | cut -f1), build $build)"
