#!/usr/bin/env bash
# The game in a real X window (Xvfb): a real mouse click accepts the privacy popup and the
# game goes on to the first map. Usage: real_window.sh path/to/brimwick
set -euo pipefail
game="$1"
work=$(mktemp -d)
trap 'kill ${game_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# The server picks a free display itself and writes its number once it takes connections: a
# number of our own choosing may belong to another test's server that we must not talk to.
Xvfb -displayfd 3 -screen 0 720x1100x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 $xvfb_pid 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# The X and D-Bus client libraries keep their allocations to the end; leaks there are not ours.
# A cache folder of its own: the renderer choice asks this display's GL driver afresh.
ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null "$game" --run-seconds 14 --data-dir "$work/save" --cache-dir "$work/cache" \
  --report "$work/r.json" >"$work/log" 2>&1 &
game_pid=$!

# Wait for the window, then press "Accept" (canvas (0, -360) in the 540 x 960 window).
win=""
# Under load the start-up (the art is drawn then) can take a while.
for _ in $(seq 300); do
  win=$(xdotool search --name '^Brimwick$' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no game window"; exit 1; }
# Desktops group the window with the installed menu entry by its class.
xdotool search --class '^org.brimwick.Brimwick$' 2>/dev/null | grep -qx "$win" || { echo "the window's class is not org.brimwick.Brimwick"; exit 1; }
# Under load the popup may come late: press a few times (later presses land on the board).
for _ in 1 2 3 4; do
  sleep 1.5
  xdotool mousemove --window "$win" 270 660 click 1 2>/dev/null || true
done
# The player makes the window smaller: the art is painted again for the new size.
xdotool windowsize "$win" 405 720 2>/dev/null || true
wait $game_pid
# Xvfb's GL is Mesa's software rasterizer: the game draws with its own software renderer.
grep -q '\[Display\] drawing with the software renderer: the GL driver rasterizes on the CPU' "$work/log" \
  || { echo "the renderer choice did not find the software GL"; grep Display "$work/log"; exit 1; }
grep -q '\[Renderer\] the art is painted again for 405x720 pixels' "$work/log" \
  || { echo "the resized window's art was not painted again"; grep -E 'Renderer|Display' "$work/log"; exit 1; }
grep -q '"scene": "MainGame"' "$work/r.json" || { echo "the click did not reach the game"; cat "$work/r.json"; exit 1; }
grep -q '"log_errors": 0' "$work/r.json" || { echo "errors logged"; cat "$work/r.json"; exit 1; }
echo "real window: ok"
