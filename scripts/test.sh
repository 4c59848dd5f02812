#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds velmora and runs the
# whole test suite, then the same suite under the address and
# undefined-behaviour sanitizers, then built with clang (the compiler of
# phones' toolchains), then each libFuzzer target for a few seconds on the
# kept seed corpus, and last the browser build in headless Chromium
# (skipped when its packages are not installed). The suite holds a short
# monkey run and a short kill test; scripts/monkey.sh, scripts/kill.sh and
# scripts/fuzz.sh run the long versions. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
for preset in default sanitize clang; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
# The shipped build's optimiser warns in places the others do not.
cmake --preset release
cmake --build --preset release
scripts/fuzz.sh 5
tests/web/run.sh
