#!/usr/bin/env bash
# Installs the Debian packages Quillmoor needs to build, test and run (only those missing).
# Usage: install-deps.sh [--web]
set -euo pipefail
PACKAGES=(
  build-essential clang libclang-rt-14-dev lld cmake ninja-build pkgconf git
  libsdl2-dev libx11-dev libepoxy-dev libstb-dev libgl1-mesa-dri libegl-mesa0 libegl1
  libbullet-dev librecast-dev libcurl4-openssl-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core xvfb xauth openssl ca-certificates python3 python3-numpy
)
# --web: also what the browser build and its test need (Debian's emscripten, dpkg-source for the
# libraries' Debian sources, headless Chromium with its WebDriver, Selenium and Pillow).
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(emscripten dpkg-dev xz-utils chromium chromium-driver python3-selenium python3-pil)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
