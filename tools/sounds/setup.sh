#!/usr/bin/env bash
# Installs what the sound tools need on Debian (run as root): a compiler, the Vorbis encoder,
# and sox and ffmpeg for checking the results.
set -euo pipefail
packages=(g++ vorbis-tools sox ffmpeg python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
