#!/usr/bin/env bash
# Installs the web build's Debian packages (emscripten and its WebAssembly tools, Chromium for
# the browser tests, Python for the local server, vorbis-tools and rsvg-convert for the site)
# and makes the archive's source packages reachable: a deb-src entry with the same addresses,
# suites and components as the machine's own entries is added when none exists.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
packages=(emscripten binaryen chromium python3 dpkg-dev ninja-build cmake make googletest vorbis-tools librsvg2-bin)
# Why only when missing: a machine may have node and npm from elsewhere (they conflict with these).
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
has_src() { grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; }
if ! has_src; then
  list=$(mktemp)
  # One-line entries: "deb ..." becomes "deb-src ...".
  if [ -f /etc/apt/sources.list ]; then sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$list"; fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$list"
  done
  if [ -s "$list" ]; then $SUDO install -m 644 "$list" /etc/apt/sources.list.d/dressup-deb-src.list; fi
  # deb822 entries: the same stanzas with their type changed.
  stanzas=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk 'BEGIN{RS="";ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ {sub(/Types:[^\n]*/,"Types: deb-src"); print}' "$f" >>"$stanzas"
  done
  if [ -s "$stanzas" ]; then $SUDO install -m 644 "$stanzas" /etc/apt/sources.list.d/dressup-deb-src.sources; fi
  rm -f "$list" "$stanzas"
  $SUDO apt-get update
  updated=1
fi
if [ ${#missing[@]} -gt 0 ]; then
  [ $updated -eq 1 ] || $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
