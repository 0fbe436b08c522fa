#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  nlohmann-json3-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core
  openjdk-17-jdk-headless
  xvfb xdotool x11-utils x11-apps imagemagick
  xdg-utils desktop-file-utils appstream man-db groff-base python3
  emscripten chromium chromium-driver python3-selenium
  clang libclang-rt-14-dev
  lintian dpkg-dev fakeroot
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "riddle: missing packages; run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "riddle: installing ${missing[*]}" >&2
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
