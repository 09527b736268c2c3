#!/usr/bin/env bash
# Runs inside xvfb-run for lib.sh's play_and_quit.
set -euo pipefail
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

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelpa 2600' | head -n 1)
[ -n "$window" ] || { echo "no launcher window" >&2; exit 1; }
xdotool windowfocus --sync "$window"
# Qt gives the list the focus once the window is active.
sleep 1
# Game list: the given keys. Tab order from the list: language, difficulty P1, difficulty P2,
# play.
[ ${#game[@]} -gt 0 ] || xdotool key --delay 150 "$@" Tab Tab Down Tab Tab space
for _ in $(seq 100); do
    [ -f "$args" ] && break
    sleep 0.1
done
[ -f "$args" ] || { echo "z26 was not started" >&2; cat "$args.log" >&2; exit 1; }
xdotool key ctrl+x
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the launcher did not quit" >&2
    exit 1
fi
trap - EXIT
wait "$pid"
