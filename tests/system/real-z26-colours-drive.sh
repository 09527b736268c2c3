#!/usr/bin/env bash
# Runs inside xvfb-run (with -fbdir) for real-z26-colours.sh, and writes the colours a real z26
# shows once its picture has settled (screen-colours.py). Exits 3 when z26 ended before that.
#  launcher LAUNCHER Z26 LOG SCREEN OUT [CACHE]: the launcher plays the game of its list (once
#      CACHE, the identified games, is written, when given), as a player would; then the game
#      and the launcher are quit.
#  direct Z26 SCREEN OUT ROM OPTION...: z26 itself, on ROM with OPTIONs, in its own folder.
set -euo pipefail
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
source "$here/lib.sh"
mode=$1
shift

# settled_colours PID SCREEN OUT: the colours of PID's window, once two looks agree on a
# picture that is more than one colour.
settled_colours() {
    local process=$1 screen=$2 out=$3 shown_window=
    shown() {
        [ -d "/proc/$process" ] || exit 3
        shown_window=$(xdotool search --onlyvisible --pid "$process" 2>/dev/null | head -n 1)
        [ -n "$shown_window" ]
    }
    wait_until "z26's window" shown || return 1
    settled() {
        [ -d "/proc/$process" ] || exit 3
        local X Y WIDTH HEIGHT SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$shown_window")"
        python3 "$here/screen-colours.py" "$screen" "$X" "$Y" "$WIDTH" "$HEIGHT" > "$out.now"
        local agreed=1
        if [ "$(wc -l < "$out.now")" -gt 1 ] && cmp -s "$out.now" "$out.before" 2>/dev/null; then
            agreed=0
        fi
        mv "$out.now" "$out.before"
        return $agreed
    }
    wait_until "z26's picture to settle" settled || return 1
    mv "$out.before" "$out"
}

case $mode in
launcher)
    exe=$1 z26=$2 log=$3 screen=$4 out=$5 cache=${6:-}
    "$exe" > "$log" 2>&1 &
    pid=$!
    game=
    trap end_launcher_and_game EXIT
    window=$(launcher_window)
    [ -n "$window" ] || { echo "no launcher window" >&2; exit 1; }
    if [ -n "$cache" ]; then
        wait_until "the games to be identified" test -s "$cache" || exit 1
    fi
    keys_to "$window" Home Down Tab Tab Tab Tab space
    wait_until "z26 to be started" z26_started "$z26" || { cat "$log" >&2; exit 1; }
    settled_colours "$game" "$screen" "$out" || exit 1
    kill -TERM "$game"
    wait_until "the launcher to see z26 quit" test ! -e "/proc/$game" || exit 1
    game=
    keys_to "$window" ctrl+x
    wait_until "the launcher to quit after Ctrl+X" ended "$pid" || true
    trap - EXIT
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    ;;
direct)
    z26=$1 screen=$2 out=$3
    shift 3
    cd "$(dirname "$z26")"
    "$z26" "$@" > "$out.output" 2>&1 &
    game=$!
    trap 'kill "$game" 2>/dev/null || true; cat "$out.output" >&2' EXIT
    settled_colours "$game" "$screen" "$out" || exit 1
    ;;
esac
