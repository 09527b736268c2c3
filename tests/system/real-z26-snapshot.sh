#!/usr/bin/env bash
# The real z26 2.16 saves a screenshot when the player presses '=' (z26_0000.bmp in the folder
# it runs in); once the game ends, the launcher keeps it as the game's snapshot and its details
# pane shows it. Driven by the keyboard under Xvfb, as a player would.
# Usage: tests/system/real-z26-snapshot.sh BUILD_FOLDER DISPLAY [SCREENSHOT.png]
# With SCREENSHOT, the screen showing the pane is saved there (scripts/screenshots.sh).
set -euo pipefail
build=$(realpath "$1")
display=$2
shot=${3:-}
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
z26="$build/z26/2.16/z26"
[ -x "$z26" ] || fail "no z26 2.16 at $z26 (the build makes it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/install" --component portable > /dev/null
folder="$work/install/kelpa2600"
sed -i "s|^Z26Dir=.*|Z26Dir=$work/emulator|" "$folder/kelpa2600.ini"
sed -i "/^\[General\]/a ShowDetails=1" "$folder/kelpa2600.ini"

attempt=0
while :; do
    attempt=$((attempt + 1))
    rm -rf "$work/emulator" "$work/home" "$folder/snaps"
    mkdir -p "$work/emulator" "$work/home"
    cp "$z26" "$work/emulator/z26"
    status=0
    env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$work/home" \
        SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='kelpa.launch.info=true;kelpa.pictures.info=true;kelpa.details.info=true' \
        xvfb-run -n "$display" -s '-screen 0 1024x768x24' \
        bash "$here/real-z26-snapshot-drive.sh" "$folder" "$work/emulator" "$work/log" "$shot" \
        > "$work/drive.out" 2>&1 || status=$?
    [ "$status" = 0 ] && break
    # SDL sometimes cannot open the display on a loaded machine: z26 ends at once.
    if [ "$attempt" = 1 ] && [ "$status" = 3 ]; then
        echo "z26 ended early, once more" >&2
        continue
    fi
    cat "$work/drive.out" "$work/log" >&2
    fail "the screenshot did not become the game's snapshot"
done
echo "z26 2.16 screenshot kept and shown: ok"
