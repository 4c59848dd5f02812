#!/usr/bin/env bash
# Records the reference pictures of every screen again (tests/refs/screens)
# after an intended change of the art: builds, plays
# tests/screens/screens.play and writes its shots as the new references.
# Look at the pictures before committing them: the commit shows them.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target velmora-playtest
rm -f tests/refs/screens/*.png
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  build/default/tools/playtest/velmora-playtest --refs tests/refs/screens --record-refs tests/screens/screens.play
