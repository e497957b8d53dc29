#!/usr/bin/env bash
# Peak resident memory of the windowed game against an empty SDL window with a renderer, side by
# side under the same Xvfb. Target: the game at most 60 MB above the empty window. Under Xvfb the
# game draws with its own software renderer (its renderer choice, auto, finds that the GL driver
# rasterizes on the CPU), so it is measured against an empty window of each kind: one on the
# software renderer, as the game draws, and one on SDL's GL renderer (whose software GL driver
# alone takes ~75 MB), as the game drew before. BRIM_RENDERER=gpu measures the game on GL.
# The game samples its own memory every game minute (--memory-stats): resident, the C heap (from
# the system, in use, free inside it) and the renderer's caches. Runs of ten minutes or more also
# print those samples and the growth per hour (a straight line fitted to the resident memory
# from the fifth minute on, past the first maps' start).
# Each sample lists when the resident peak rose since the last one, with what held the memory
# then: the script prints the moments that set the run's peak.
#   bench/windowed_memory.sh [game-seconds=120] [build-dir=build] [samples-file]
#   bench/windowed_memory.sh 3600          # an hour: peak and growth per hour
#   bench/windowed_memory.sh 3600 build hour.jsonl   # and keep the samples
set -euo pipefail
seconds=${1:-120}
build=${2:-build}
keep=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$here/bench/warm_cache.sh"
warm_cache "$seconds"

cat > "$work/empty.c" <<'C'
#include <SDL.h>
#include <string.h>
// empty SECONDS gpu|software
int main(int argc, char** argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 5;
    int software = argc > 2 && strcmp(argv[2], "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("empty", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = software ? NULL : SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    Uint32 end = SDL_GetTicks() + (Uint32)seconds * 1000;
    while (SDL_GetTicks() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, 24, 20, 36, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (software) SDL_Delay(16);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
C
cc -O2 -o "$work/empty" "$work/empty.c" $(pkg-config --cflags --libs sdl2)

xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "
  here=$here build=$build work=$work
  . $here/bench/warm_cache.sh
  warm_renderer_choice
  gl=\$(/usr/bin/time -f %M $work/empty 10 gpu 2>&1 >/dev/null | tail -1)
  sw=\$(/usr/bin/time -f %M $work/empty 10 software 2>&1 >/dev/null | tail -1)
  /usr/bin/time -f %M $here/$build/brimwick --autoplay --seed 1 --run-seconds $seconds --data-dir $work/data \\
    --cache-dir $work/cache --report $work/r.json --memory-stats $work/memory.jsonl >/dev/null 2>$work/log
  game=\$(tail -1 $work/log)
  echo \"game, $seconds s of autoplay: \$((game / 1024)) MB, \$(grep -o 'drawing with [^:]*' $work/log | head -1)\"
  echo \"empty SDL window, software renderer: \$((sw / 1024)) MB; the game above it: \$(((game - sw) / 1024)) MB (target <= 60, ratio \$(( (game - sw) * 100 / 1024 / 60 ))%)\"
  echo \"empty SDL window, GL renderer:       \$((gl / 1024)) MB; the game above it: \$(((game - gl) / 1024)) MB\"
  echo \$sw > $work/empty-sw
"
if [ ! -s "$work/memory.jsonl" ]; then
  echo "the game wrote no memory samples; the end of its log:" >&2
  tail -5 "$work/log" >&2
  exit 1
fi
if [ -n "$keep" ]; then cp "$work/memory.jsonl" "$keep"; fi
python3 - "$work/memory.jsonl" "$(cat "$work/empty-sw")" "$seconds" <<'PY'
import json, sys
samples = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
empty, seconds = int(sys.argv[2]), float(sys.argv[3])
mb = lambda kb: kb / 1024
peak = max(samples, key=lambda s: s["rss_kb"])
print(f"highest sample: {mb(peak['rss_kb']):.1f} MB resident at {peak['game_seconds']} game s "
      f"({mb(peak['rss_kb'] - empty):.1f} MB above the empty window): heap {mb(peak['heap_kb']):.1f} MB from the "
      f"system, {mb(peak['heap_in_use_kb']):.1f} in use, {mb(peak['heap_free_kb']):.1f} free inside it; "
      f"art {mb(peak.get('art_kb', 0)):.1f}, quad copies {mb(peak.get('quad_copies_kb', 0)):.1f}, "
      f"sprite copies {mb(peak.get('sprite_copies_kb', 0)):.1f}, text {mb(peak.get('text_kb', 0)):.1f} MB")
last = samples[-1]
print(f"peak resident over the run (VmHWM): {mb(last['peak_kb']):.1f} MB, {mb(last['peak_kb'] - empty):.1f} MB above the "
      f"empty window")
# The moments that raised the peak after start-up, the last (the run's peak) first.
rises = [r for s in samples for r in s.get("peak_rises", []) if r["game_seconds"] >= 10]
for r in sorted(rises, key=lambda r: -r["to_kb"])[:5]:
    print(f"  the peak rose to {mb(r['to_kb']):.1f} MB at {r['game_seconds']} game s ({r.get('scene', '?')}): "
          f"heap {mb(r['heap_in_use_kb']):.1f} MB in use ({mb(r.get('heap_mapped_kb', 0)):.1f} of it big blocks), "
          f"{mb(r['heap_free_kb']):.1f} free; art {mb(r.get('art_kb', 0)):.1f}, quad copies {mb(r.get('quad_copies_kb', 0)):.1f}, "
          f"text {mb(r.get('text_kb', 0)):.1f} MB, {r.get('fonts_open', 0)} fonts")
if seconds < 600:
    sys.exit(0)
print("game s  resident  heap  in use  free | art  quads  sprites  text (MB)")
step = max(1, len(samples) // 20)
for s in samples[::step] + ([samples[-1]] if (len(samples) - 1) % step else []):
    print(f"{s['game_seconds']:6d}  {mb(s['rss_kb']):8.1f}  {mb(s['heap_kb']):4.1f}  {mb(s['heap_in_use_kb']):6.1f}  "
          f"{mb(s['heap_free_kb']):4.1f} | {mb(s.get('art_kb', 0)):4.1f}  {mb(s.get('quad_copies_kb', 0)):5.1f}  "
          f"{mb(s.get('sprite_copies_kb', 0)):7.1f}  {mb(s.get('text_kb', 0)):4.1f}")
def slope(key):
    pts = [(s["game_seconds"], s[key]) for s in samples if s["game_seconds"] >= 300]
    if len(pts) < 3:
        return float("nan")
    n = len(pts)
    mx, my = sum(p[0] for p in pts) / n, sum(p[1] for p in pts) / n
    sxx = sum((p[0] - mx) ** 2 for p in pts)
    return sum((p[0] - mx) * (p[1] - my) for p in pts) / sxx * 3600 / 1024 if sxx else float("nan")
print(f"growth per hour from the fifth minute: resident {slope('rss_kb'):+.1f} MB, heap from the system "
      f"{slope('heap_kb'):+.1f} MB, heap in use {slope('heap_in_use_kb'):+.1f} MB")
PY
