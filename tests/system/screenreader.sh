#!/usr/bin/env bash
# The option dialogs as a screen reader hears them: the portable folder's launcher runs on a
# virtual screen with its own session bus, where Qt speaks AT-SPI as it does to Orca; each
# dialog is opened by its shortcut, and every control a user works there must have a name
# (tests/system/screenreader.py). The main window joins the list once its controls are named.
# Usage: tests/system/screenreader.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work" --component portable > /dev/null
mkdir -p "$work/home"

env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- bash -c '
        set -euo pipefail
        "$1/kelpa2600" > "$1/launcher.log" 2>&1 &
        pid=$!
        trap "kill $pid 2>/dev/null || true" EXIT
        timeout 30 xdotool search --sync --onlyvisible --name "^Kelpa 2600" > /dev/null
        /usr/bin/python3 "$2/screenreader.py" \
            "Directories" ctrl+d Cancel  "Video" ctrl+h Cancel  "Controllers" ctrl+j Cancel
    ' screenreader "$work/kelpa2600" "$here" || fail "a control has no name for screen readers"
echo "screen reader names: ok"
