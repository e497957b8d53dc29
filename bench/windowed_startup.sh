#!/usr/bin/env bash
# Wall time from the launch (just before the program starts) to its first frame and to the main
# scene taking touches, windowed under Xvfb. The main scene takes touches from its first drawn
# frame: the black fade that follows the scene change lets them through while it clears.
# A returning player's start holds the game's own waits: the ad service answering (an ad kept
# from the last launch: one frame) and the 0.6 s fade to black before the scene change. A new
# player's start adds the privacy popup (the bot reads nothing: it accepts as soon as it can)
# and a first ad load of 0.5 s; it is shown, not counted. A cold cache is the first start after
# the art code changed (everything painted) or on a new machine (the renderer's probe too).
#   bench/windowed_startup.sh [runs=5] [build-dir=build]
set -euo pipefail
runs=${1:-5}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/stamp.py" <<'PY'
# Reads the game's log; prints the launch-to-line times of its [Start] lines.
import re, sys, time
t0 = int(sys.argv[1])  # Unix ms just before the launch
lt = time.localtime(t0 // 1000)
t0_day = ((lt.tm_hour * 60 + lt.tm_min) * 60 + lt.tm_sec) * 1000 + t0 % 1000
got = {}
for line in sys.stdin:
    m = re.match(r"\[(\d+):(\d+):(\d+)\.(\d+)\].*\[Start\] the (first frame|main scene) is up after (\d+) ms", line)
    if m:
        at = ((int(m[1]) * 60 + int(m[2])) * 60 + int(m[3])) * 1000 + int(m[4])
        got[m[5]] = (at - t0_day, int(m[6]))
if len(got) < 2:
    print("  did not reach the main scene")
    sys.exit(0)
f, s = got["first frame"], got["main scene"]
print(f"  first frame {f[0]} ms, main scene taking touches {s[0]} ms (from main: {f[1]} / {s[1]} ms)")
with open(sys.argv[2], "a") as out:
    out.write(f"{s[0]}\n")
PY

cat >"$work/run.sh" <<SH
game() {  # cache-folder data-folder summary-file
  local t0=\$(date +%s%3N)
  ALSOFT_DRIVERS=null "$here/$build/brimwick" --autoplay --seed 1 --run-seconds 4 --data-dir "\$2" \\
    --cache-dir "\$1" 2>&1 | python3 "$work/stamp.py" "\$t0" "\$3"
}
echo 'cold cache, new player:'; game "$work/cold1" "$work/cold-new" "$work/cold-new.txt"
game "$work/cache" "$work/returning" /dev/null >/dev/null  # fills the warm cache; the player accepts privacy
echo 'cold cache, returning player:'; cp -r "$work/returning" "$work/cold-returning"
game "$work/cold2" "$work/cold-returning" "$work/cold-returning.txt"
for i in \$(seq 1 $runs); do
  echo "warm cache, new player (run \$i):"; game "$work/cache" "$work/new\$i" "$work/new.txt"
  echo "warm cache, returning player (run \$i):"; game "$work/cache" "$work/returning" "$work/returning.txt"
done
SH
xvfb-run -a -s '-screen 0 1080x1920x24' bash "$work/run.sh"
python3 - "$work" <<'PY'
import statistics, sys
for name, what in [("returning", "warm cache, returning player"), ("new", "warm cache, new player")]:
    try:
        ms = [int(l) for l in open(f"{sys.argv[1]}/{name}.txt")]
    except FileNotFoundError:
        continue
    print(f"{what}: launch to the main scene taking touches, median {statistics.median(ms):.0f} ms "
          f"({min(ms)}-{max(ms)}){' (target <= 1000)' if name == 'returning' else ''}")
PY
