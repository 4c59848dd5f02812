#!/usr/bin/env bash
# Records the reference pictures of every screen again after an intended
# change of the art: builds, plays tests/screens/screens.play and writes its
# shots as the new references (tests/refs/screens), then plays each
# language's script (made by CMake from tests/screens/language.play.in) and
# writes its shots to tests/refs/lang/CODE. Look at the pictures before
# committing them: the commit shows them.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target velmora-playtest
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -f tests/refs/screens/*.png
build/default/tools/playtest/velmora-playtest --refs tests/refs/screens --record-refs tests/screens/screens.play
for script in build/default/tests/screens/language-*.play; do
  code=$(basename "$script" .play)
  code=${code#language-}
  mkdir -p "tests/refs/lang/$code"
  rm -f "tests/refs/lang/$code"/*.png
  build/default/tools/playtest/velmora-playtest --refs "tests/refs/lang/$code" --record-refs "$script"
done
