#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds the game with its
# data and the playtest runner (which the no-display message points to),
# no tests and no benchmarks, and starts the game in a window.
# Arguments go to the game: scripts/run.sh --fullscreen, scripts/run.sh --help.
# A second run finds everything in place and starts at once. Without a
# display the game says so and points to the headless playtest runner.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# Configured once; after that the build itself re-runs CMake when a
# CMakeLists.txt changes.
if [ ! -f build/default/build.ninja ]; then
  cmake --preset default
fi
cmake --build --preset default --target velmora velmora-playtest
exec build/default/app/velmora "$@"
