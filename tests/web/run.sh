#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh), installs puppeteer-core
# from the lock file, and plays the page in Debian's headless Chromium.
# Skipped, with a line that says so, when the web build's Debian packages
# (emscripten, chromium) are not installed; scripts/web.sh and
# `apt-get install chromium` bring them.
set -euo pipefail
cd "$(dirname "$0")/../.."

missing=()
for p in emscripten chromium; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "browser test skipped: Debian package(s) ${missing[*]} not installed (scripts/web.sh installs emscripten; apt-get install chromium)"
  exit 0
fi

scripts/web.sh
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
exec node tests/web/browser_test.mjs
