#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds velmora and runs the
# whole test suite, then the same suite under the address and
# undefined-behaviour sanitizers, then built with clang (the compiler of
# phones' toolchains), then the release build, then each libFuzzer target
# for a few seconds on the kept seed corpus, and last the browser build in
# headless Chromium (skipped when its packages are not installed). The suite
# holds a short monkey run and a short kill test; scripts/monkey.sh,
# scripts/kill.sh and scripts/fuzz.sh run the long versions.
#
# Stops at the first failure. The last line sums up every step: passed,
# skipped (and why), FAILED (at what) or not run; the exit status is 0 only
# when no step failed.
set -euo pipefail
cd "$(dirname "$0")/.."

steps=(default sanitizer clang release fuzz browser)
declare -A result

summary() {
  local line="test.sh:"
  for s in "${steps[@]}"; do line+=" $s ${result[$s]:-not run},"; done
  echo "${line%,}"
}

fail() {
  result[$1]="FAILED ($2)"
  summary
  exit 1
}

if ! scripts/install-deps.sh; then
  echo "test.sh: the packages the build needs could not be installed; nothing was built"
  exit 1
fi

for preset in default sanitize clang; do
  step=$preset
  [ "$preset" = sanitize ] && step=sanitizer
  cmake --preset "$preset" || fail "$step" "configure"
  cmake --build --preset "$preset" || fail "$step" "build"
  ctest --preset "$preset" || fail "$step" "tests"
  result[$step]=passed
done
# The shipped build's optimiser warns in places the others do not.
cmake --preset release || fail release "configure"
cmake --build --preset release || fail release "build"
result[release]=passed
scripts/fuzz.sh 5 || fail fuzz "a target failed"
result[fuzz]=passed

web_log=$(mktemp)
trap 'rm -f "$web_log"' EXIT
tests/web/run.sh 2>&1 | tee "$web_log" || fail browser "see above"
if skipped=$(grep -m1 '^browser test skipped: ' "$web_log"); then
  result[browser]="skipped (${skipped#browser test skipped: })"
else
  result[browser]=passed
fi
summary
