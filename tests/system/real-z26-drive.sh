#!/usr/bin/env bash
# Runs inside xvfb-run for real-z26.sh: plays the second game of the list, checks the real z26
# after 3 s, quits the game as a player would (SIGTERM: SDL turns it into its quit event), and
# checks that the launcher reported nothing. Exits 3 when z26 ended within the 3 s.
# With "refused", z26 is expected to stop on a switch it does not know instead, and the launcher
# to say so in a message box.
# Usage: real-z26-drive.sh LAUNCHER Z26 LOG [refused]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
exe=$1 z26=$2 log=$3 expect=${4:-plays}
start_and_play_second "$exe" "$log"
if [ "$expect" = refused ]; then
    # 2.x shows its complaint for about 3 s before it ends, 3.x ends at once; the launcher
    # watches 10 s, then tells the player in a second window.
    reported() {
        grep -q "z26 stopped right after it started" "$log" \
            && [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ]
    }
    wait_until "the launcher to report z26's stop on a switch it does not know" reported && exit 0
    cat "$log" >&2
    exit 1
fi

wait_until "z26 to be started" z26_started "$z26" || { cat "$log" >&2; exit 1; }

# Running, not ended: a zombie (state Z) has ended too.
alive() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) && [ -n "$state" ] && [[ $state != [ZXx]* ]]
}
# How long the game must keep running is what is checked here, not a wait for a state.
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
# Gone from /proc once the launcher has reaped it, that is once it has seen the end.
wait_until "the launcher to see z26 quit" test ! -e "/proc/$game" || exit 1
game=
# z26's window had the keyboard; the launcher's gets it back before Ctrl+X.
keys_to "$window" ctrl+x
wait_until "the launcher to quit after Ctrl+X" ended "$pid" || true
trap - EXIT
kill "$pid" 2>/dev/null || true
wait "$pid" || true
# Whatever the launcher made of z26's end is in its log now that it has ended.
if grep -q "stopped right after it started" "$log"; then
    echo "a normal quit was reported as a failure:" >&2
    cat "$log" >&2
    exit 1
fi
