#!/usr/bin/env bash
# Serves the browser build (build/web/, made by scripts/web.sh) on
# 127.0.0.1 as a host should: compressed (brotli or gzip), .wasm as
# application/wasm, the service worker from the page's own folder.
#   scripts/serve-web.sh [PORT]      (8000)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] || { echo "serve-web: no build/web/index.html: run scripts/web.sh first" >&2; exit 1; }
exec node web/serve.mjs build/web "${1:-8000}"
