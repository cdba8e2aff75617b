#!/usr/bin/env bash
# Checks that a build installs like a desktop application and still runs once moved:
#   bash scripts/check_install.sh [BUILD_DIR]      (default: build)
# Installs into a temporary prefix, moves the prefix, runs the installed headless demo from
# another working directory with XDG_DATA_HOME set, checks its exit code and data folder, the
# installed files, the desktop entry and metadata (when the validators are present), that a
# build missing a file installs nothing, and the Debian package (its dependencies, the game
# run from its unpacked files, and lintian's verdict when lintian is installed).
set -uo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {  # check NAME COMMAND...: runs the command, counts and reports the outcome
  local name=$1
  shift
  if "$@" >"$work/last.log" 2>&1; then
    passed=$((passed + 1))
    echo "install check ok: $name"
  else
    failed=$((failed + 1))
    echo "install check FAILED: $name"
    sed 's/^/    /' "$work/last.log" | tail -20
  fi
}

# Plays the headless demo with the program in $1 from an unrelated folder, with its data in $2.
run_demo() {
  local program=$1 xdg=$2
  mkdir -p "$work/elsewhere" "$xdg"
  (cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    XDG_DATA_HOME="$xdg" HOME="$work/home" "$program" --headless) &&
    test -s "$xdg/dressup/demo/prefs.json"
}

installed_files() {
  local p=$1 id=org.styleduel.dressup
  test -x "$p/bin/dressup" && test -f "$p/share/dressup/config/settings.json" &&
    test -f "$p/share/dressup/art/catalog.json" && test -f "$p/share/applications/$id.desktop" &&
    test -f "$p/share/metainfo/$id.metainfo.xml" && test -f "$p/share/man/man6/dressup.6.gz" &&
    test -f "$p/share/doc/dressup/copyright" && test -f "$p/share/doc/dressup/changelog.gz" &&
    test -f "$p/share/icons/hicolor/scalable/apps/$id.svg" &&
    for s in 48 64 128 256 512; do test -f "$p/share/icons/hicolor/${s}x${s}/apps/$id.png" || return 1; done
}

no_build_paths() {  # the program names neither the source tree's content nor the build folder's
  ! grep -aqF -e "$src/content" -e "$build/content" "$1"
}

deb_depends() {
  local deps
  deps=$(dpkg-deb -f "$1" Depends) || return 1
  echo "Depends: $deps"
  for want in libsdl2-2.0-0 libsdl2-image libsdl2-ttf libsdl2-mixer libcurl libarchive xdg-utils; do
    grep -q "$want" <<<"$deps" || { echo "missing dependency: $want"; return 1; }
  done
}

# A build that lacks the man page (only the program built) stops before it copies anything.
half_build_installs_nothing() {
  mv "$build/dressup.6.gz" "$work/dressup.6.gz" || return 1
  local rc=0
  cmake --install "$build" --prefix "$work/half" && rc=1
  mv "$work/dressup.6.gz" "$build/dressup.6.gz"
  [ "$rc" -eq 0 ] && [ -z "$(ls -A "$work/half" 2>/dev/null)" ]
}

# lintian: no error or warning (pedantic and info tags are listed), none about hardening.
lintian_accepts() {
  lintian --fail-on error,warning "$1" || return 1
  local all
  all=$(lintian -EvIL +pedantic "$1" 2>&1 | grep -v '^N:')
  echo "$all"
  ! grep -q 'hardening-' <<<"$all"
}

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
mv "$work/first" "$work/moved"
prefix="$work/moved"
check "the prefix holds the program, content, desktop entry, metadata, icons and man page" installed_files "$prefix"
check "the moved install plays its headless demo from another folder into XDG_DATA_HOME" \
  run_demo "$prefix/bin/dressup" "$work/xdg"
check "the installed program has no build-tree path compiled in" no_build_paths "$prefix/bin/dressup"
check "an install from a build that lacks the man page stops before copying anything" half_build_installs_nothing
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts the desktop entry" \
    desktop-file-validate "$prefix/share/applications/org.styleduel.dressup.desktop"
fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli accepts the metadata" \
    appstreamcli validate --no-net "$prefix/share/metainfo/org.styleduel.dressup.metainfo.xml"
fi
if command -v dpkg-deb >/dev/null; then
  if (cd "$build" && cpack -G DEB -B "$work/deb") >"$work/cpack.log" 2>&1; then
    deb=$(ls "$work"/deb/*.deb)
    check "the Debian package depends on SDL2 and friends, libcurl, libarchive and xdg-utils" deb_depends "$deb"
    dpkg-deb -x "$deb" "$work/unpacked"
    check "the Debian package's files play the headless demo" run_demo "$work/unpacked/usr/games/dressup" "$work/xdg-deb"
    if command -v lintian >/dev/null; then
      check "lintian finds no error or warning in the Debian package" lintian_accepts "$deb"
      sed 's/^/    /' "$work/last.log" | grep -v 'running with root' || true
    fi
  else
    failed=$((failed + 1))
    echo "install check FAILED: cpack builds the Debian package"
    tail -20 "$work/cpack.log"
  fi
fi
echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
