#!/usr/bin/env bash
# Installs the Debian packages the guide needs to build, run and be tested,
# asking apt only for those that are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format git
  libsdl2-dev libpng-dev libx11-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  console-setup-linux unifont
  cups-client
  xvfb xdotool x11-apps imagemagick sox python3 bc
  emscripten chromium
  desktop-file-utils dpkg-dev
)
# Node and npm for emscripten's tools and the browser tests, unless a Node
# installation (which brings its own npm) is there already.
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
