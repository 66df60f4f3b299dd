#!/usr/bin/env bash
# Installs what the sound tools need on Debian (run as root): a compiler, the Vorbis encoder,
# and sox and ffmpeg for checking the results.
set -euo pipefail
packages=(g++ vorbis-tools sox ffmpeg python3)
source "$(dirname "$0")/../lib/packages.sh"
install_missing_packages "${packages[@]}"
