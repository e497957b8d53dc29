# Sourced by the windowed benches (needs $here, $build and $work). Fills a cache folder of the
# bench's own, $work/cache, by a quick headless run over twice the game seconds: its screenshot
# paints every atlas part and its music is made as it plays. The measure is then of a returning
# player's warm cache, whatever other builds left in the user's cache.
#   warm_cache GAME_SECONDS
# The window's renderer choice (BRIM_RENDERER, default auto) is kept in the same folder once a
# window has asked the GL driver: warm_renderer_choice, run on the bench's X display, does that.
warm_cache() {
  "$here/$build/brimwick" --headless --autoplay --seed 1 --run-seconds $((${1%.*} * 2)) --data-dir "$work/warm" \
    --cache-dir "$work/cache" --screenshot "$work/warm.png" >/dev/null 2>&1
}

# A second of a window: with auto, the GL driver is asked (in a child of the game) on this display.
warm_renderer_choice() {
  ALSOFT_DRIVERS=null "$here/$build/brimwick" --run-seconds 1 --data-dir "$work/warm-window" \
    --cache-dir "$work/cache" >/dev/null 2>&1
}
