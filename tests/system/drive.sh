#!/usr/bin/env bash
# Runs inside xvfb-run for lib.sh's play_and_quit.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
exe=$1 args=$2
shift 2
# --game FILE: the launcher is given FILE to start at once, and no keys are pressed.
game=()
if [ "${1:-}" = "--game" ]; then
    game=("$2")
    shift 2
fi
"$exe" "${game[@]}" > "$args.log" 2>&1 &
pid=$!
stop() { kill "$pid" 2>/dev/null || true; }
trap stop EXIT

window=$(launcher_window)
[ -n "$window" ] || { echo "no launcher window" >&2; exit 1; }
# Game list (it has the focus once the window is active): the given keys. Tab order from the
# list: language, difficulty P1, difficulty P2, play.
[ ${#game[@]} -gt 0 ] || keys_to "$window" "$@" Tab Tab Down Tab Tab space
wait_until "z26 to be started" test -f "$args" || { cat "$args.log" >&2; exit 1; }
keys_to "$window" ctrl+x
wait_until "the launcher to quit after Ctrl+X" ended "$pid" || exit 1
trap - EXIT
wait "$pid"
