#!/usr/bin/env bash
# Installs build/brimwick_*.deb into a fresh, minimal Debian 12 (debootstrap, no compiler, no
# development packages) and plays it there from a shell: data check, 30 s of the bot, the desktop
# entry checked, then removed again. Needs root; the chroot is kept in CHROOT for the next run.
# Usage: sudo scripts/try-package.sh [CHROOT]   (default /var/tmp/brimwick-debian12)
set -euo pipefail
chroot_dir=${1:-/var/tmp/brimwick-debian12}
deb=$(ls -t build/brimwick_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "no package: run make package first"; exit 1; }
mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
mirror=${mirror:-$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)}
if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -q --no-install-recommends debootstrap
  debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror"
fi
cp "$deb" "$chroot_dir/tmp/brimwick.deb"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mount -t proc proc "$chroot_dir/proc"
trap 'umount "$chroot_dir/proc"' EXIT
chroot "$chroot_dir" /bin/sh -eu <<'INSIDE'
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
apt-get install -y -q /tmp/brimwick.deb >/dev/null
if command -v cc c++ gcc >/dev/null; then echo "a compiler is installed"; exit 1; fi
cd /
brimwick --version
brimwick data check
brimwick --headless --autoplay --seed 1 --run-seconds 30 --data-dir /tmp/brimwick-save --report /tmp/r.json
grep -q '"log_errors": 0' /tmp/r.json
apt-get install -y -q desktop-file-utils >/dev/null
desktop-file-validate /usr/share/applications/org.brimwick.Brimwick.desktop
apt-get remove -y -q brimwick >/dev/null
[ ! -e /usr/bin/brimwick ]
echo "the package installs, runs from a shell and is removed again on a fresh Debian 12"
INSIDE
