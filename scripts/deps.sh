#!/usr/bin/env bash
# Installs the Debian packages the launcher needs to build, run, test and package.
# Only asks apt when something is missing, so repeated runs are quick.
# `scripts/deps.sh screenshots` also installs what scripts/screenshots.sh needs (ImageMagick, and a
# window manager so a window can be maximised on the virtual screen).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libzip-dev zlib1g-dev libglib2.0-dev
    # the game store: Qt SQL's SQLite driver, and SQLite's own header for a failure's errno
    libqt6sql6-sqlite libsqlite3-dev
    # Qt's own texts (standard buttons, file dialogs) in the launcher's languages
    qt6-translations-l10n
    libgtest-dev libbenchmark-dev
    7zip zip unzip dasm
    fonts-wine fonts-dejavu-core shared-mime-info
    xvfb xauth xdotool
    # the accessibility bus screen readers use, and a client of it for the tests
    at-spi2-core dbus-daemon python3-dbus
    # the real z26 releases the system tests build and run
    build-essential libsdl1.2-dev libsdl2-dev
    clang libclang-rt-14-dev
    # icons, packages and their checks
    librsvg2-bin dpkg-dev file desktop-file-utils appstream man-db lintian
)
if [ "${1:-}" = screenshots ]; then
    packages+=(imagemagick openbox x11-utils)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
