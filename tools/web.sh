#!/usr/bin/env bash
# Builds the game for a phone's browser (as root on Debian): installs emscripten and Chromium, builds
# the libraries from Debian's sources (cached in build-web/prefix), cuts the font down to the
# characters in use, and builds the page into build-web/page (hiddencats.html with its .js, .wasm
# and content packages). `tools/web.sh --serve` also serves the page on http://127.0.0.1:8080/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
t0=$SECONDS
stage() { echo "web: $1 ($((SECONDS - t0)) s)"; }

need=(emscripten chromium python3-websocket python3-fonttools dpkg-dev xz-utils fonts-noto-cjk nlohmann-json3-dev)
source "$root/tools/lib/packages.sh"
install_missing_packages "${need[@]}"
stage "packages ready"

bash tools/web/build-deps.sh
prefix="$root/build-web/prefix"
mkdir -p "$prefix/include"
[ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
stage "libraries ready"

# The content as the page sees it: the game's Content folder with the font subset beside it.
assets="$root/build-web/assets"
mkdir -p "$assets/Fonts"
/usr/bin/python3 tools/web/subset-font.py "$root" /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc 2 "$assets/Fonts/HiddenCats-Regular.ttf"
/usr/bin/python3 tools/web/subset-font.py "$root" /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc 2 "$assets/Fonts/HiddenCats-Bold.ttf"
stage "font subset"

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DWEB_ASSETS="$assets" > build-web/game.configure.log 2>&1 || { tail -30 build-web/game.configure.log; exit 1; }
cmake --build build-web/game -j"${JOBS:-$(nproc)}" 2>&1 | grep -vE '^\[ *[0-9]+%\]' || true
[ -f build-web/game/hiddencats.wasm ] || { echo "web: the game did not build" >&2; exit 1; }
stage "game built"

page="$root/build-web/page"
rm -rf "$page" && mkdir -p "$page"
cp build-web/game/hiddencats.html build-web/game/hiddencats.js build-web/game/hiddencats.wasm build-web/game/*.data "$page"/ 2>/dev/null || true
cp build-web/game/hiddencats.html "$page/index.html"
# Chapters 2 to 4: one package each, fetched after the page has started.
for n in 2 3 4; do
    /usr/bin/python3 /usr/share/emscripten/tools/file_packager.py "$page/chapter$n.data" \
        --preload "Content/Chapters/Chapter$n@/Content/Chapters/Chapter$n" --js-output="$page/chapter$n.js" \
        --exclude '*.md' > /dev/null
done
du -ah "$page" | sort -h | tail -8
stage "page ready in build-web/page"

if [ "${1:-}" = "--serve" ]; then
    echo "web: serving http://127.0.0.1:8080/ (Ctrl+C stops)"
    exec /usr/bin/python3 tools/web/serve.py "$page" 8080
fi
