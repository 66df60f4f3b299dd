#!/usr/bin/env bash
# The web build in headless Chromium: touch finds a cat, drags and pinches, the level is won and a
# reload keeps the progress. Rebuilds the page first (incremental). Skipped where emscripten or
# Chromium is absent, or where the browser libraries have not been built yet (bash tools/web.sh
# builds them once, a few minutes). Usage: web_test.sh SOURCE_DIR
set -euo pipefail
root=$1
if ! command -v emcc >/dev/null || ! { command -v chromium >/dev/null || command -v chromium-browser >/dev/null; }; then
  echo "web test: emscripten or chromium missing: skipped"
  exit 77
fi
if [ ! -f "$root/build-web/stamps/sdl2_mixer" ]; then
  echo "web test: the browser libraries are not built (bash tools/web.sh): skipped"
  exit 77
fi
/usr/bin/python3 -c "import websocket, fontTools" 2>/dev/null || { echo "web test: python3-websocket or python3-fonttools missing: skipped"; exit 77; }
JOBS=2 bash "$root/tools/web.sh" | tail -3
exec /usr/bin/python3 "$root/tools/web/browser_test.py" "$root/build-web/page"
