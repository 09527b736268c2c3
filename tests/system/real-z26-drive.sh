#!/usr/bin/env bash
# Runs inside xvfb-run for real-z26.sh: plays the second game of the list, checks the real z26
# after 3 s, quits the game as a player would (SIGTERM: SDL turns it into its quit event), and
# checks that the launcher reported nothing. Exits 3 when z26 ended within the 3 s.
# With "refused", z26 is expected to stop on a switch it does not know instead, and the launcher
# to say so in a message box.
# Usage: real-z26-drive.sh LAUNCHER Z26 LOG [refused]
set -euo pipefail
exe=$1 z26=$2 log=$3 expect=${4:-plays}
"$exe" > "$log" 2>&1 &
pid=$!
game=
stop() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
}
trap stop EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelpa 2600' | head -n 1)
[ -n "$window" ] || { echo "no launcher window" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5
# Tab order: list, language, difficulty P1, difficulty P2, play.
xdotool key --delay 60 Home Down Tab Tab Tab Tab space
if [ "$expect" = refused ]; then
    # 2.x shows its complaint for about 3 s before it ends, 3.x ends at once; the launcher
    # watches 10 s.
    for _ in $(seq 150); do
        if grep -q "z26 stopped right after it started" "$log" \
                && [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ]; then
            exit 0
        fi
        sleep 0.1
    done
    echo "z26 was not reported as stopped on a switch it does not know" >&2
    cat "$log" >&2
    exit 1
fi

pattern="^$(printf '%s' "$z26" | sed 's/[][\.*^$]/\\&/g') "
for _ in $(seq 100); do
    game=$(pgrep -f "$pattern" | head -n 1) && [ -n "$game" ] && break
    sleep 0.1
done
[ -n "$game" ] || { echo "z26 was not started" >&2; cat "$log" >&2; exit 1; }

# Running, not ended: a zombie (state Z) has ended too.
alive() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) && [ -n "$state" ] && [[ $state != [ZXx]* ]]
}
sleep 3
output=$(cat "/proc/$game/fd/1" 2>/dev/null || true)
if ! alive "$game"; then
    echo "z26 ended within 3 s" >&2
    cat "$log" >&2
    exit 3
fi
if grep -q "Bad switch\|Ignoring parameter" <<<"$output"; then
    echo "z26 refused a switch: $output" >&2
    grep 'Starting:' "$log" >&2
    exit 1
fi

kill -TERM "$game"
for _ in $(seq 50); do
    alive "$game" || break
    sleep 0.1
done
alive "$game" && { echo "z26 did not quit" >&2; exit 1; }
game=
sleep 0.5
if grep -q "stopped right after it started" "$log"; then
    echo "a normal quit was reported as a failure:" >&2
    cat "$log" >&2
    exit 1
fi
xdotool key ctrl+x
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
trap - EXIT
kill "$pid" 2>/dev/null || true
wait "$pid" || true
