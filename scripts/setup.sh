#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, when any is missing.
#   scripts/setup.sh [PURPOSE...]      purposes: play test web fuzz package (none: all of them)
#   scripts/setup.sh --list PURPOSE    prints that purpose's packages, one a line
# play: build the program and play it; test: the plain build's tests and benchmarks; web: the
# browser build and its tests; fuzz: the libFuzzer targets; package: the Debian package.
set -euo pipefail

purposes=(play test web fuzz package)

packages_of() {
  case "$1" in
    play) echo build-essential cmake pkg-config \
      libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri \
      nlohmann-json3-dev libcli11-dev libstb-dev xdg-utils ;;
    test) echo git python3 clang-format \
      libgtest-dev libgmock-dev libbenchmark-dev \
      libcairo2-dev libfreetype-dev fonts-dejavu-core python3-fonttools libvorbis-dev \
      openjdk-17-jdk-headless \
      xvfb xdotool x11-utils x11-apps imagemagick \
      desktop-file-utils appstream man-db groff-base ;;
    web) echo emscripten chromium chromium-driver python3-selenium brotli optipng ;;
    fuzz) echo clang libclang-rt-14-dev ;;
    package) echo dpkg-dev fakeroot lintian file ;;
    *) return 1 ;;
  esac
}

usage="usage: scripts/setup.sh [PURPOSE...] | --list PURPOSE (purposes: ${purposes[*]})"
if [ "${1:-}" = "--list" ]; then
  [ $# -eq 2 ] || { echo "setup.sh: $usage" >&2; exit 2; }
  list=$(packages_of "$2") || { echo "setup.sh: unknown purpose '$2' ($usage)" >&2; exit 2; }
  printf '%s\n' $list
  exit 0
fi
case "${1:-}" in -h|--help) echo "$usage"; exit 0 ;; esac

wanted=()
for purpose in "${@:-${purposes[@]}}"; do
  list=$(packages_of "$purpose") || { echo "setup.sh: unknown purpose '$purpose' ($usage)" >&2; exit 2; }
  # Every purpose builds the program first.
  [ "$purpose" = play ] || list="$(packages_of play) $list"
  wanted+=($list)
done

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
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
