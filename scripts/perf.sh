#!/usr/bin/env bash
# The window app's cost under Xvfb with SDL's software renderer: the share
# of one core it uses on the title (snow falling) over SECONDS, and its
# peak resident memory (VmHWM) after LONG seconds on the title.
# Usage: scripts/perf.sh [SECONDS] [LONG]   (defaults 20 and 80)
# Needs xvfb-run and a build of the app (build/default/app/velmora).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
long=${2:-80}
app=build/default/app/velmora
[ -x "$app" ] || { echo "no $app: build the default preset first" >&2; exit 1; }
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT

# Clock ticks of user and system time the process has used so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }

SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1024x768x24" \
  "$app" --no-ads --store "$store" >"$store/out.log" 2>&1 &
runner=$!
# The app is the child of xvfb-run; wait until it is there.
pid=""
for _ in $(seq 100); do
  pid=$(pgrep -P "$runner" -x velmora || true)
  [ -z "$pid" ] && pid=$(pgrep -f "^$app --no-ads --store $store" || true)
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "the app did not start" >&2; cat "$store/out.log" >&2; exit 1; }

hz=$(getconf CLK_TCK)
sleep 16  # past the title's opening, onto the still title with its snow
t0=$(ticks "$pid")
sleep "$seconds"
t1=$(ticks "$pid")
awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
  'BEGIN {printf "title: %.1f %% of a core over %d s\n", 100 * d / hz / s, s}'
rest=$((long - 16 - seconds))
[ "$rest" -gt 0 ] && sleep "$rest"
echo "peak RSS after $long s: $(status "$pid" VmHWM) kB (now $(status "$pid" VmRSS) kB)"
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
