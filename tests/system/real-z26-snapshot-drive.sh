#!/usr/bin/env bash
# Runs inside xvfb-run for real-z26-snapshot.sh: plays the second game of the list, holds '='
# in z26's window until its screenshot appears, quits the game, and waits for the launcher to
# keep it and show it in its details pane. Exits 3 when z26 ended before its screenshot.
# Usage: real-z26-snapshot-drive.sh PORTABLE_FOLDER EMULATOR_FOLDER LOG [SCREENSHOT.png]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
folder=$1 emulator=$2 log=$3 shot=${4:-}
start_and_play_second "$folder/kelpa2600" "$log"
wait_until "z26 to be started" z26_started "$emulator/z26" || { cat "$log" >&2; exit 1; }
z26_window() { xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1; }
shown() { [ -n "$(z26_window)" ]; }
wait_until "z26's window" shown || exit 3
screen=$(z26_window)
# z26 reads its keys as it draws each frame: '=' is held for a few tenths of a second, as a
# player's press is, until the screenshot is there.
saved() { [ -e "$emulator/z26_0000.bmp" ]; }
press() {
    [ -d "/proc/$game" ] || return 2
    saved && return 0
    wait_until "z26's window to take the keyboard" holds_focus "$screen" || return 1
    xdotool keydown equal
    sleep 0.4
    xdotool keyup equal
    saved
}
wait_until "z26 to save its screenshot" press || { [ -d "/proc/$game" ] || exit 3; exit 1; }
kill -TERM "$game"
wait_until "the launcher to see z26 quit" test ! -e "/proc/$game" || exit 1
game=
kept() { grep -q "Snapshot of .* kept from $emulator/z26_0000.bmp" "$log"; }
wait_until "the launcher to keep the screenshot" kept || { cat "$log" >&2; exit 1; }
rom=$(sed -n 's/.*Snapshot of \(.*\) kept from .*/\1/p' "$log" | head -n 1)
png="$folder/snaps/${rom%.*}.png"
[ -s "$png" ] || { echo "no $png" >&2; exit 1; }
in_pane() { grep -q "Shown for $rom : $png" "$log"; }
wait_until "the details pane to show the snapshot" in_pane || { cat "$log" >&2; exit 1; }
if [ -n "$shot" ]; then
    holds_focus "$window" || true
    import -window "$window" "$shot"
fi
keys_to "$window" ctrl+x
wait_until "the launcher to quit after Ctrl+X" ended "$pid" || true
trap - EXIT
kill "$pid" 2>/dev/null || true
wait "$pid" || true
