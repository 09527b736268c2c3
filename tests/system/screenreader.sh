#!/usr/bin/env bash
# The main window and the option dialogs as a screen reader hears them: the portable folder's
# launcher runs on a virtual screen with its own session bus, where Qt speaks AT-SPI as it does
# to Orca; every control a user works in the main window, then in each dialog opened by its
# shortcut (last, the properties of the sample Bars.bin, read by then), must have a name
# (tests/system/screenreader.py). The keyboard alone must reach the site link and open it: a
# stand-in browser, the desktop's default for web pages in this HOME, writes the address it was
# given.
# Usage: tests/system/screenreader.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work" --component portable > /dev/null
mkdir -p "$work/home/.config" "$work/home/.local/share/applications"
cat > "$work/browser" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" > '$work/browser-args.part' && mv '$work/browser-args.part' '$work/browser-args'
SCRIPT
chmod 755 "$work/browser"
printf '[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=%s %%u\nMimeType=text/html;\n' \
    "$work/browser" > "$work/home/.local/share/applications/kelpa-test-browser.desktop"
printf '[Default Applications]\ntext/html=kelpa-test-browser.desktop\n' > "$work/home/.config/mimeapps.list"

env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$work/home" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- bash -c '
        set -euo pipefail
        "$1/kelpa2600" > "$1/launcher.log" 2>&1 &
        pid=$!
        trap "kill $pid 2>/dev/null || true" EXIT
        timeout 60 xdotool search --sync --onlyvisible --name "^Kelpa 2600" > /dev/null
        /usr/bin/python3 "$2/screenreader.py" "$3" \
            "Directories" ctrl+d Cancel  "Video" ctrl+h Cancel  "Controllers" ctrl+j Cancel \
            "Properties of *" "ctrl+f b a r s period b i n Down alt+Return" Cancel
    ' screenreader "$work/kelpa2600" "$here" "$work/browser-args" || fail "a control has no name for screen readers, or the keyboard did not open the link"
[ "$(cat "$work/browser-args")" = "https://kelpa2600.sourceforge.io/" ] || fail "the link opened $(cat "$work/browser-args")"
echo "screen reader names: ok"
