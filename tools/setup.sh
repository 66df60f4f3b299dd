#!/usr/bin/env bash
# Installs what the game, its tests and its tools need on Debian (run as root).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libfontconfig-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk python3-fonttools tzdata
  xvfb xauth xdotool
  strace
)
source "$(dirname "$0")/lib/packages.sh"
install_missing_packages "${packages[@]}"
