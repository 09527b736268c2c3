#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
exec build/program/kelpa2600 "$@"
