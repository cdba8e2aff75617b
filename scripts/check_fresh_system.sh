#!/usr/bin/env bash
# Checks the first hour on a fresh Debian 12: a minimal system (debootstrap, with only git and
# ca-certificates) gets a clone of this checkout's last commit, then
#   1. a user without sudo runs scripts/play.sh: it stops at once, printing the apt-get line;
#   2. root runs both README commands (play.sh installs the packages), the Install commands,
#      installs the package with apt-get and plays it, and removes it;
#   3. the user runs both README commands, the Install commands (~/.local and cpack), plays
#      the installed copy and, once root has installed the user's package, the one on PATH.
# Each step's time is printed. Needs root, debootstrap and Debian's mirror (about 10 minutes,
# 5 GB in FOLDER, removed at the end unless KEEP_FRESH_SYSTEM=1):
#   sudo bash scripts/check_fresh_system.sh [FOLDER]   (default: /var/tmp/dressup-fresh)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
root=$(realpath -m "${1:-/var/tmp/dressup-fresh}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
command -v debootstrap >/dev/null ||
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap; }

# Why so careful: the system's /dev, /proc and /sys are mounted inside the folder; removing it
# while one is still there would remove what it shows.
unmount_all() {
  local m
  for m in $(awk -v r="$root/" 'index($2, r) == 1 {print $2}' /proc/mounts | sort -r); do umount -l "$m"; done
  ! awk -v r="$root/" 'index($2, r) == 1 {found = 1} END {exit !found}' /proc/mounts
}
remove_folder() { unmount_all && rm -rf --one-file-system "$root" "$root.log"; }
cleanup() {
  if [ "${KEEP_FRESH_SYSTEM:-0}" = 1 ]; then unmount_all || true; else remove_folder || true; fi
}
trap cleanup EXIT
passed=0
failed=0
step() {  # step NAME COMMAND...: runs the command, times it, counts the outcome
  local name=$1 start=$SECONDS
  shift
  if "$@" >"$root.log" 2>&1; then
    passed=$((passed + 1))
    echo "fresh system ok ($((SECONDS - start)) s): $name"
  else
    failed=$((failed + 1))
    echo "fresh system FAILED ($((SECONDS - start)) s): $name"
    tail -30 "$root.log" | sed 's/^/    /'
  fi
}
as_root() { chroot "$root" env -i HOME=/root TERM=dumb PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -lc "$1"; }
as_user() { chroot "$root" su - player -c "$1"; }

remove_folder || { echo "$0: cannot unmount what is mounted below $root" >&2; exit 1; }
start=$SECONDS
debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -20 "$root.log"; exit 1; }
echo "fresh system: debootstrap took $((SECONDS - start)) s"
for m in proc sys dev dev/pts; do
  case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    *) mount --bind "/$m" "$root/$m" ;;
  esac
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
chroot "$root" useradd -m -s /bin/bash player
git clone -q --no-local "$src" "$root/root/dressup"
git clone -q --no-local "$src" "$root/home/player/dressup"
chroot "$root" chown -R player:player /home/player/dressup

# 1. Nothing installed, no root, no sudo: one line to run as root, exit 1, nothing else done.
refused_without_root() {
  local out rc=0
  out=$(as_user 'cd dressup && bash scripts/play.sh' 2>&1) || rc=$?
  echo "$out"
  grep '^  apt-get' <<<"$out" | cut -c1-100 | sed 's/$/ .../' >&3
  [ "$rc" -eq 1 ] && grep -q '^  apt-get update && apt-get install ' <<<"$out" && [ ! -e "$root/home/player/dressup/build" ]
}
step "a user without sudo is told the apt-get line to run as root" refused_without_root 3>&1

# 2. Root.
step "root: bash scripts/play.sh (installs the packages, builds, plays the headless demo)" \
  as_root 'cd /root/dressup && bash scripts/play.sh'
step "root: bash scripts/test.sh" as_root 'cd /root/dressup && bash scripts/test.sh'
step "root: cmake --install build --prefix ~/.local, then ~/.local/bin/dressup plays" \
  as_root 'cd /root/dressup && cmake --install build --prefix ~/.local && cd / && ~/.local/bin/dressup --headless'
step "root: (cd build && cpack), apt-get install ./build/dressup_*.deb, /usr/games/dressup plays, removed" \
  as_root 'cd /root/dressup/build && cpack && apt-get install -y ./dressup_*.deb && cd / && /usr/games/dressup --headless &&
           test -f /usr/share/man/man6/dressup.6.gz && apt-get remove -y dressup && ! test -e /usr/games/dressup'

# 3. The user, now that the packages are in.
step "user: scripts/deps.sh does nothing and says nothing" \
  bash -c "[ -z \"\$(chroot '$root' su - player -c 'cd dressup && bash scripts/deps.sh' 2>&1)\" ]"
step "user: bash scripts/play.sh" as_user 'cd dressup && bash scripts/play.sh'
step "user: bash scripts/test.sh" as_user 'cd dressup && bash scripts/test.sh'
step "user: cmake --install build --prefix ~/.local, then ~/.local/bin/dressup plays" \
  as_user 'cd dressup && cmake --install build --prefix ~/.local && cd / && ~/.local/bin/dressup --headless'
step "user: (cd build && cpack); root installs it; dressup plays from the user's PATH" \
  bash -c "chroot '$root' su - player -c 'cd dressup/build && cpack' &&
           chroot '$root' bash -lc 'apt-get install -y /home/player/dressup/build/dressup_*.deb' &&
           chroot '$root' su - player -c 'command -v dressup && dressup --headless && dressup --version'"
echo "fresh system: the README commands installed $(grep -m1 '^Install:' "$root/var/log/apt/history.log" |
  grep -o '), ' | wc -l | awk '{print $1 + 1}') packages"
echo "fresh system: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
