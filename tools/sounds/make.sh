#!/usr/bin/env bash
# Makes every sound of the game from code and writes them as OGG Vorbis under Content/Audio/.
# Usage: tools/sounds/make.sh [NAME...]   (NAME like SFX/Meow3 or Music/Level2; default: all)
# Needs g++ and oggenc (bash tools/sounds/setup.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/SFX" "$work/Music" "$root/Content/Audio/SFX" "$root/Content/Audio/Music"
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/soundmaker" "$here"/src/*.cpp
"$work/soundmaker" "$work" "$@"
for wav in "$work"/SFX/*.wav "$work"/Music/*.wav; do
  [ -e "$wav" ] || continue
  rel=${wav#"$work"/}
  # Effects are mono and short: a high quality costs little. Music is stereo at a moderate one.
  case $rel in
    SFX/Tick.wav) quality=2 ;;
    SFX/*) quality=4 ;;
    *) quality=3 ;;
  esac
  oggenc -Q -q "$quality" -o "$root/Content/Audio/${rel%.wav}.ogg" "$wav"
done
du -sh "$root/Content/Audio"
