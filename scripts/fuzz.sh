#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`, clang with the address and
# undefined-behaviour sanitizers) and runs each for SECONDS (default 60).
#
#   scripts/fuzz.sh [SECONDS]
#
# Each target starts from the seed corpus the repository keeps in
# fuzz/corpus/<target>/ and adds what it finds to build/fuzz/corpus/<target>/
# (the kept seeds are not changed). The store's inputs may grow to 300,000
# bytes, past its 256 KiB record limit, so that a whole record's worth of
# structure (deep nesting among it) is tried. A crashing or failing input is
# written to build/fuzz/artifacts/<target>/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

status=0
for target in store_record playtest_script news_feed; do
  work="build/fuzz/corpus/$target"
  artifacts="build/fuzz/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  max_len=4096
  [ "$target" = store_record ] && max_len=300000
  echo "== fuzz_$target for ${seconds}s"
  if ! build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "fuzz/corpus/$target" 2> "build/fuzz/$target.log"; then
    tail -n 40 "build/fuzz/$target.log"
    echo "fuzz_$target FAILED; the input is in $artifacts"
    status=1
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "build/fuzz/$target.log" || true
  fi
done
exit $status
