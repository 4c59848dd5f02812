#!/usr/bin/env bash
# The window app's cost under Xvfb with SDL's software renderer, each
# figure over RUNS runs with their median:
#   - the share of one core it uses on the title (snow falling), over
#     SECONDS from 16 s in (past the title's opening);
#   - the same on the first room, held still, over SECONDS from 20 s in;
#   - its peak resident memory (VmHWM at exit, as GNU time reads it) over a
#     whole game: the walkthrough's moves played in the window as mouse
#     clicks and drags (--play), game time SPEED times the wall clock's.
# Usage: scripts/perf.sh [SECONDS] [RUNS] [SPEED]   (defaults 20, 3 and 4)
# Needs xvfb-run, GNU time and a build of the app (build/default/app/velmora).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
runs=${2:-3}
speed=${3:-4}
app=build/default/app/velmora
[ -x "$app" ] || { echo "no $app: build the default preset first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "no /usr/bin/time (Debian's package: time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export SDL_RENDER_DRIVER=software
xvfb=(xvfb-run -a -s "-screen 0 1024x768x24")

# The first room, then nothing for as long as it is measured.
cat >"$work/room.play" <<'EOF'
wait 14100
tap play_btn
tap next_btns
wait 3600000
EOF

# Clock ticks of user and system time the process has used so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Share of a core over `seconds` from `from` s in, of the app started with
# the arguments given.
core_share() {
  local from=$1 store
  shift
  store=$(mktemp -d -p "$work")
  "${xvfb[@]}" "$app" --store "$store" "$@" >"$store/out.log" 2>&1 &
  local runner=$! pid=""
  # The app is a child of xvfb-run; wait until it is there.
  for _ in $(seq 100); do
    pid=$(pgrep -f "^$app --store $store" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "the app did not start" >&2; cat "$store/out.log" >&2; exit 1; }
  sleep "$from"
  local t0 t1
  t0=$(ticks "$pid")
  sleep "$seconds"
  t1=$(ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f\n", 100 * d / hz / s}'
}

report() {  # name, unit, values...
  local name=$1 unit=$2
  shift 2
  printf '%-28s median %s %s   (runs: %s)\n' "$name" "$(printf '%s\n' "$@" | median)" "$unit" "$*"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
title=() room=() rss=()
for _ in $(seq "$runs"); do title+=("$(core_share 16 --no-ads)"); done
report "title, % of a core" "%" "${title[@]}"
for _ in $(seq "$runs"); do room+=("$(core_share 20 --play "$work/room.play")"); done
report "still room, % of a core" "%" "${room[@]}"
for _ in $(seq "$runs"); do
  store=$(mktemp -d -p "$work")
  "${xvfb[@]}" /usr/bin/time -o "$store/time" -f '%M' "$app" --store "$store" --play tests/play/walkthrough.play \
    --speed "$speed" >"$store/out.log" 2>&1 || { echo "the walkthrough did not play to its end" >&2; cat "$store/out.log" >&2; exit 1; }
  rss+=("$(awk '{printf "%.1f\n", $1 / 1024}' "$store/time")")
done
report "whole game, peak RSS" "MiB" "${rss[@]}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
