#!/usr/bin/env bash
# Installs a built .deb on a fresh Debian 12 root and plays level 1 headless from the installed
# path, writing a screenshot. Needs root and Debian's package mirror; on demand, not in CI.
#   fresh-debian-root.sh PACKAGE.deb ROOT_DIR [SCREENSHOT.png]
# ROOT_DIR is made with debootstrap when it does not exist yet.
set -euo pipefail
deb=$(realpath "$1") root=$2 shot=${3:-fresh-root-shot.png}

if [ ! -d "$root" ]; then
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp "$deb" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT

chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games DEBIAN_FRONTEND=noninteractive \
  sh -ec "apt-get update -qq && apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb") >/dev/null
    dpkg -s eagleguard | grep -E '^(Status|Version):'
    command -v eagleguard
    eagleguard --version
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy eagleguard --headless --level 1 --autoplay \
      --seconds 20 --seed 1 --data-dir /tmp/eg-data --screenshot /tmp/shot.png --state | tail -1"
cp "$root/tmp/shot.png" "$shot"
echo "screenshot of the installed game: $shot"
