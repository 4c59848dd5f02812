#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds velmora and starts
# the game in a window. Without a display it says so and points to the
# headless playtest runner.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
exec build/default/app/velmora
