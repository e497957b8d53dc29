#!/usr/bin/env bash
# `cmake --install` into a fresh DESTDIR, then the installed program runs from another folder
# while the source tree (and the build folder in it) cannot be seen; the installed desktop
# entry, metainfo and icons are checked too.
# Usage: install_run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$2")
dest=$(mktemp -d /tmp/brim-install.XXXXXX)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr/local >/dev/null
bin="$dest/usr/local/bin/brimwick"
share="$dest/usr/local/share"
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$bin" ] || fail "no program at $bin"
for f in brimwick/data/GameSettingDatabase.json brimwick/skeleton/Mage.json \
         applications/org.brimwick.Brimwick.desktop metainfo/org.brimwick.Brimwick.metainfo.xml \
         man/man6/brimwick.6.gz; do
  [ -f "$share/$f" ] || fail "not installed: share/$f"
done
for size in 48 128 256 512; do
  png="$share/icons/hicolor/${size}x${size}/apps/brimwick.png"
  [ -f "$png" ] || fail "no ${size} px icon"
  # PNG header: width and height as big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "icon ${size}: is $dims"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/org.brimwick.Brimwick.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$share/metainfo/org.brimwick.Brimwick.metainfo.xml" >"$dest/as.log" 2>&1 ||
    { cat "$dest/as.log"; fail "metainfo"; }
fi
"$bin" --version | grep -Eq '^brimwick [0-9]+\.[0-9]+\.[0-9]+ \(commit ([0-9a-f]{7,}(-modified)?|unknown)\)$' ||
  fail "--version says: $("$bin" --version)"

# Hide the source tree behind an empty folder in a mount namespace of our own (root, or a user
# namespace where the kernel allows it); run from an unrelated folder.
run_hidden='mount -t tmpfs none "$SRC" && cd /tmp && ! ls "$SRC/assets" 2>/dev/null && exec "$BIN" --headless --run-seconds 5 --data-dir "$SAVE"'
export SRC="$src" BIN="$bin" SAVE="$dest/save"
if unshare --mount true 2>/dev/null; then
  unshare --mount sh -c "$run_hidden" || fail "the installed program did not run without the source tree"
elif unshare --user --map-root-user --mount true 2>/dev/null; then
  unshare --user --map-root-user --mount sh -c "$run_hidden" || fail "the installed program did not run without the source tree"
else
  echo "SKIP: no mount namespace to hide the source tree in"
  exit 77
fi
echo "installed program ran without the source tree"
