#!/usr/bin/env bash
# Wall time from launch to the first frame and to the main scene taking touches, windowed under
# Xvfb with a warm cache (one run first fills a fresh cache folder). A new player's start includes
# the privacy popup (the bot accepts it); a returning player's does not. Both include the game's
# own waits (the simulated ad service getting ready, the loading screen's fill).
#   bench/windowed_startup.sh [runs=5] [build-dir=build]
set -euo pipefail
runs=${1:-5}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "
  game() { ALSOFT_DRIVERS=null $here/$build/brimwick --autoplay --seed 1 --run-seconds \$1 --data-dir \$2 --cache-dir $work/cache 2>&1 | grep -o '\[Start\].*'; }
  echo 'cold cache, new player:'; game 4 $work/cold | sed 's/^/  /'
  game 4 $work/returning >/dev/null
  for i in \$(seq 1 $runs); do
    echo \"warm cache, new player (run \$i):\"; game 4 $work/new\$i | sed 's/^/  /'
    echo \"warm cache, returning player (run \$i):\"; game 4 $work/returning | sed 's/^/  /'
  done
"
