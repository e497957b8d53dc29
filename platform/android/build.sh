#!/usr/bin/env bash
# One command for the phone build: ./build.sh [debug|release]  →  app/build/outputs/apk/<type>/
# Needs: the Android SDK (ANDROID_HOME) with NDK 26.1.10909125 and CMake 3.22.1 installed through
# its sdkmanager, a JDK 17, Gradle 8.2 or newer, meson and ninja, git, and a desktop build of the
# game (../../build/brimwick, from `make build`) to draw the launcher icon.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
type=${1:-debug}
: "${ANDROID_HOME:?set ANDROID_HOME to the Android SDK}"
for tool in git gradle meson ninja; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is needed"; exit 1; }
done

# SDL at the version Debian 12 gives the desktop build; its Java glue is compiled into the app.
if [ ! -d "$here/third_party/SDL" ]; then
  git clone --depth 1 --branch release-2.26.5 https://github.com/libsdl-org/SDL.git "$here/third_party/SDL"
fi

# The launcher icon at each density, drawn by the game's own art code.
game="$root/build/brimwick"
[ -x "$game" ] || (cd "$root" && make build)
icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
"$game" icons --out "$icons" --name ic_launcher --sizes 48,72,96,144,192
for pair in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  density=${pair%%:*} size=${pair##*:}
  mkdir -p "$here/app/src/main/res/mipmap-$density"
  cp "$icons/${size}x${size}/apps/ic_launcher.png" "$here/app/src/main/res/mipmap-$density/ic_launcher.png"
done

cd "$here"
if [ "$type" = release ]; then gradle assembleRelease; else gradle assembleDebug; fi
ls -l app/build/outputs/apk/"$type"/
