#!/usr/bin/env bash
# Random play for a while: runs velmora-monkey on seed after seed (each a
# fresh game of EVENTS steps) for about SECONDS, under the preset given
# (default: sanitize, so that a memory fault stops the run where it is).
#
#   scripts/monkey.sh [SECONDS] [EVENTS] [PRESET]
#
# A seed that goes wrong prints the playtest script that replays it; a seed
# that crashes leaves its steps in build/<preset>/monkey/seed-N.play. Both
# end the script with a non-zero status. Replay a script with
#   build/<preset>/tools/monkey/velmora-monkey --replay FILE
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
events="${2:-5000}"
preset="${3:-sanitize}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target velmora-monkey
monkey="build/$preset/tools/monkey/velmora-monkey"
work="build/$preset/monkey"
mkdir -p "$work"

start=$(date +%s)
seed=$(( start % 100000 * 1000 ))
first=$seed
lines=0
while (( $(date +%s) - start < seconds )); do
  trace="$work/seed-$seed.play"
  if ! out=$("$monkey" --seed "$seed" --events "$events" --trace "$trace" 2>&1); then
    echo "$out" | tail -n 60
    echo "seed $seed FAILED; its steps are in $trace"
    exit 1
  fi
  lines=$(( lines + $(echo "$out" | sed -n 's/.* seeds, \([0-9]*\) script lines.*/\1/p') ))
  rm -f "$trace"
  seed=$(( seed + 1 ))
done
echo "monkey: seeds $first to $(( seed - 1 )), $events events each, $lines script lines, no failure"
