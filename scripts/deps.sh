#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run, test and package. Does nothing
# when they are all there. Installing needs root or a sudo that works without a password
# prompt; without either it prints the one command to run as root and exits 1.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config file
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libharfbuzz-dev libfribidi-dev
  fonts-dejavu-core fonts-freefont-ttf fonts-droid-fallback fonts-noto-color-emoji fonts-symbola
  libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev libarchive-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xfonts-base x11-utils librsvg2-bin python3 xdg-utils
  help2man desktop-file-utils appstream dpkg-dev xdotool
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "$0: these Debian packages are missing and installing them needs root; as root, run:" >&2
  echo "  apt-get update && ${install[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
