#!/usr/bin/env bash
# Peak resident memory of the windowed game against an empty SDL window with a renderer, side by
# side under the same Xvfb (whose software GL takes ~100 MB by itself). Target: the game at most
# 60 MB above the empty window.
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
int main(int argc, char** argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 5;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("empty", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    Uint32 end = SDL_GetTicks() + (Uint32)seconds * 1000;
    while (SDL_GetTicks() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, 24, 20, 36, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
C
cc -O2 -o "$work/empty" "$work/empty.c" $(pkg-config --cflags --libs sdl2)

xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "
  empty=\$(/usr/bin/time -f %M $work/empty 10 2>&1 >/dev/null | tail -1)
  game=\$(/usr/bin/time -f %M $here/$build/brimwick --autoplay --seed 1 --run-seconds $seconds --data-dir $work/data --cache-dir $work/cache --report $work/r.json 2>&1 >/dev/null | tail -1)
  echo \"empty SDL window + renderer: \$((empty / 1024)) MB\"
  echo \"game, $seconds s of autoplay: \$((game / 1024)) MB\"
  echo \"above the empty window:      \$(((game - empty) / 1024)) MB (target <= 60, ratio \$(( (game - empty) * 100 / 1024 / 60 ))%)\"
"
