#!/usr/bin/env bash
# Saves killed at random moments, the long way: KILLS kills (default 1000)
# of a child that plays random games on the app's file store, each up to
# MAX_MS ms after it started (default 500), under the preset given
# (default: default).
#
#   scripts/kill.sh [KILLS] [MAX_MS] [PRESET]
#
# Stops at the first record that is not the old or the new one, not whole,
# set aside, or not one moment of one game, and says which; the child's
# starting record and the steps it played are left in build/<preset>/kill/.
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
max_ms="${2:-500}"
preset="${3:-default}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target velmora-kill
exec "build/$preset/tests/velmora-kill" --kills "$kills" --max-ms "$max_ms" --seed "$(date +%s)" --dir "build/$preset/kill"
