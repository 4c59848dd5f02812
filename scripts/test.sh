#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds velmora and runs the
# whole test suite, then the same suite under the address and
# undefined-behaviour sanitizers, then built with clang (the compiler of
# phones' toolchains), and last the browser build in headless Chromium
# (skipped when its packages are not installed). Exits non-zero on the
# first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
for preset in default sanitize clang; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
tests/web/run.sh
