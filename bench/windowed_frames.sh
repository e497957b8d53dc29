#!/usr/bin/env bash
# The longest frame of windowed autoplay and the start-up to the main scene, in a real window
# under Xvfb (wall-clock lengths from the game's --frame-stats). Target: no frame over 33 ms
# after the first; the main scene shown within 1 s of the launch. Each slow frame names what took
# its time (see FrameStats); FRAMES_JSON=FILE keeps the whole record.
#   bench/windowed_frames.sh [game-seconds=3600] [build-dir=build]
set -euo pipefail
seconds=${1:-3600}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$here/bench/warm_cache.sh"
warm_cache "$seconds"

# BRIM_RENDERER (default auto: software under Xvfb) picks the renderer; the log's line says which.
xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "
  here=$here build=$build work=$work
  . $here/bench/warm_cache.sh
  warm_renderer_choice
  $here/$build/brimwick --autoplay --seed 1 --run-seconds $seconds --data-dir $work/data --cache-dir $work/cache \\
    --frame-stats $work/frames.json >/dev/null 2>$work/log
" || true
grep -o 'drawing with .*' "$work/log" | head -1
if [ -n "${FRAMES_JSON:-}" ]; then cp "$work/frames.json" "$FRAMES_JSON"; fi
python3 - "$work/frames.json" "$seconds" <<'PY'
import json, sys
f = json.load(open(sys.argv[1]))
print(f"{sys.argv[2]} game s windowed, {f['frames']} frames")
print(f"start-up to the main scene: {f['start_to_main_scene_ms']} ms (target <= 1000)")
print(f"first frame: {f['first_frame_ms']} ms")
print(f"longest frame after the first: {f['longest_frame_ms']} ms (target <= 33), "
      f"{f['frames_over_33ms']} over 33 ms, {f['frames_over_17ms']} over 17.5 ms")
print(f"median {f['median_frame_ms']} ms, 99th percentile {f['p99_frame_ms']} ms")
print(f"art read back in the frame that drew it (after the start): {f.get('art_read_in_frame')}, "
      f"read ahead on the worker: {f.get('art_read_ahead')}")
t = f.get('texture_peak')
if t:
    print(f"most texture memory: {t['art_mb']} MB art + {t['text_mb']} MB text at {t['game_seconds']} game s")
print("slowest frames (ms: update = input and the game's step, draw of which textures, submit, present;")
print("  the main thread's own CPU, times it blocked, was put aside, waited for a page; what took over 1 ms):")
for s in f['slowest'][:10]:
    print(f"  frame {s['frame']} at {s['game_seconds']} game s: {s['ms']} ms = update {s['update_ms']}, "
          f"draw {s['draw_ms']} (textures {s['texture_ms']}), submit {s['submit_ms']}, present {s['present_ms']}; "
          f"cpu {s['cpu_ms']}, blocked {s['waits']}, put aside {s['preempted']}, page waits {s['major_faults']}")
    for e in s['trace']:
        print(f"      {'  ' * e['depth']}{e['what']}: {e['ms']} ms")
for key, title in (('slow_frame_causes', 'frames over 33 ms'), ('causes_over_17ms', 'frames over 17.5 ms')):
    print(f"{title}, by the longest piece traced in each:")
    for c in f[key]:
        if c['frames']:
            print(f"  {c['frames']:6d} x {c['what']} (mean {c['mean_ms']} ms)")
PY
