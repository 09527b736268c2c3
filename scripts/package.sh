#!/usr/bin/env bash
# Builds both packages into BUILD_FOLDER/packages, in place of those made before: the .deb
# (the installed layout under /usr), checked by lintian, and the .tar.gz of the portable folder.
# Usage: scripts/package.sh [BUILD_FOLDER]
#   default build-package: a Release build without tests or benchmarks, made when missing.
#   An existing, configured build folder (e.g. build) is packaged as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
scripts/deps.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKELPA_BUILD_TESTS=OFF -DKELPA_BUILD_BENCH=OFF > /dev/null
fi
cmake --build "$build"
rm -f "$build"/packages/kelpa2600*
(cd "$build" && cpack -G "DEB;TGZ" > /dev/null)
# Debian's own check of the .deb: any error or warning fails; the lesser tags are shown.
lintian --fail-on error,warning --tag-display-limit 0 "$build"/packages/kelpa2600_*.deb >&2
ls -1 "$build"/packages/kelpa2600*.deb "$build"/packages/kelpa2600-*-portable-*.tar.gz
