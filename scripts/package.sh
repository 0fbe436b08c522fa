#!/usr/bin/env bash
# Builds the Debian package of the desktop program into build-package/: a Release tree with no
# tests, tools or benchmarks, packed by CPack. Two runs from clones in any folders, at any time,
# give the same bytes: times come from the last commit, and no build path enters the package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
src=$PWD
out=$src/build-package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Debug information would only be stripped again.
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
# The package's times: the caller's SOURCE_DATE_EPOCH, else the last commit's.
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)}"
export SOURCE_DATE_EPOCH
# Debian's optimisation and hardening flags in place of the Release type's own, and the two
# trees' paths mapped to fixed names in everything the compiler writes (__FILE__).
maps="-ffile-prefix-map=$src=. -ffile-prefix-map=$out=build-package"
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS) $maps"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) $maps"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

rm -rf "$out"
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
  -DBUILD_TESTING=OFF -DRIDDLE_BENCH=OFF -DRIDDLE_JNI=OFF -DRIDDLE_ARTGEN=OFF -DRIDDLE_PACKAGE=ON \
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$out" -j"$(nproc)" >/dev/null
# CPack stages the install, sets every file's time and mode (debian/NormaliseStage.cmake) and
# packs it with the members sorted; the package's own members take their modes from the umask.
(cd "$out" && umask 022 && cpack -G DEB >/dev/null)
ls "$out"/riddle-wheels_*.deb
