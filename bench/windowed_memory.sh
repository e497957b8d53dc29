#!/usr/bin/env bash
# Peak resident memory of the windowed game against an empty SDL window with a renderer, side by
# side under the same Xvfb. Target: the game at most 60 MB above the empty window. Under Xvfb the
# game draws with its own software renderer (its renderer choice, auto, finds that the GL driver
# rasterizes on the CPU), so it is measured against an empty window of each kind: one on the
# software renderer, as the game draws, and one on SDL's GL renderer (whose software GL driver
# alone takes ~75 MB), as the game drew before. BRIM_RENDERER=gpu measures the game on GL.
#   bench/windowed_memory.sh [game-seconds=120] [build-dir=build]
set -euo pipefail
seconds=${1:-120}
build=${2:-build}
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
    --cache-dir $work/cache --report $work/r.json >/dev/null 2>$work/log
  game=\$(tail -1 $work/log)
  echo \"game, $seconds s of autoplay: \$((game / 1024)) MB, \$(grep -o 'drawing with [^:]*' $work/log | head -1)\"
  echo \"empty SDL window, software renderer: \$((sw / 1024)) MB; the game above it: \$(((game - sw) / 1024)) MB (target <= 60, ratio \$(( (game - sw) * 100 / 1024 / 60 ))%)\"
  echo \"empty SDL window, GL renderer:       \$((gl / 1024)) MB; the game above it: \$(((game - gl) / 1024)) MB\"
"
