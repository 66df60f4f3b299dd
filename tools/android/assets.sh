#!/usr/bin/env bash
# The package's files that are made, not kept in the repository: the interface font cut down to
# the characters the game uses (as for the web page) and the launcher icon, in build-android/
# where android/app/build.gradle picks them up beside Content/. Needs python3-fonttools and
# fonts-noto-cjk (tools/setup.sh does not install them: only a maintainer building the app does),
# and ImageMagick for the icon (without it the cat is used as it is).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-android"
noto=/usr/share/fonts/opentype/noto
mkdir -p "$out/assets/Fonts" "$out/res/mipmap-xxxhdpi"
/usr/bin/python3 "$root/tools/web/subset-font.py" "$root" "$noto/NotoSansCJK-Regular.ttc" 2 "$out/assets/Fonts/HiddenCats-Regular.ttf"
/usr/bin/python3 "$root/tools/web/subset-font.py" "$root" "$noto/NotoSansCJK-Bold.ttc" 2 "$out/assets/Fonts/HiddenCats-Bold.ttf"
icon="$out/res/mipmap-xxxhdpi/ic_launcher.png"
if command -v convert > /dev/null; then
    # The cat on the game's cream, square, at the launcher's largest size.
    convert "$root/Content/UI/IconCat.png" -resize 150x150 -background '#FFF4E0' -gravity center -extent 192x192 "$icon"
else
    cp "$root/Content/UI/IconCat.png" "$icon"
fi
echo "android: assets ready in $out"
