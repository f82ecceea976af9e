#!/usr/bin/env bash
# Installs the Debian packages the guide needs to build, run and be tested,
# asking apt only for those that are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format git
  libsdl2-dev libpng-dev libx11-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux unifont
  cups-client
  xvfb xdotool x11-apps imagemagick sox python3 bc
  desktop-file-utils dpkg-dev
)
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
