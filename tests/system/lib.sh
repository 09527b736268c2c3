# Shared by the system tests: a stand-in z26, a snapshot of a folder tree, and a keyboard
# driver that plays one game of the list and quits, under Xvfb with xdotool (no test hook in
# the program: it is driven like a user would).

fail() { echo "FAIL: $*" >&2; exit 1; }

# How long a system test waits for any state: generous, as CI runs on a loaded 2-core machine
# where a window or a file can take many seconds; a state that never comes still fails.
state_deadline=60

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds; after state_deadline seconds,
# says what never happened and fails.
wait_until() {
    local what=$1 end=$((SECONDS + state_deadline))
    shift
    until "$@"; do
        if ((SECONDS >= end)); then
            echo "waited ${state_deadline}s in vain for $what" >&2
            return 1
        fi
        sleep 0.1
    done
}

# ended PID: the process is gone (a child of this shell, reaped by it).
ended() { ! kill -0 "$1" 2>/dev/null; }

# The first visible window whose title starts with "Kelpa 2600", once it is shown.
launcher_window() {
    timeout "$state_deadline" xdotool search --sync --onlyvisible --name '^Kelpa 2600' | head -n 1
}

# start_and_play_second EXECUTABLE LOG: starts the launcher (its output to LOG) and plays the
# second game of the list from the keyboard. Sets pid (the launcher) and window (its window);
# z26_started sets game. Both are ended when the script exits.
start_and_play_second() {
    "$1" > "$2" 2>&1 &
    pid=$!
    game=
    trap end_launcher_and_game EXIT
    window=$(launcher_window)
    [ -n "$window" ] || { echo "no launcher window" >&2; exit 1; }
    # Tab order: list, language, difficulty P1, difficulty P2, play.
    keys_to "$window" Home Down Tab Tab Tab Tab space
}
end_launcher_and_game() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
}

# z26_started Z26: the program at path Z26 runs; sets game to its process.
z26_started() {
    game=$(pgrep -f "^$(printf '%s' "$1" | sed 's/[][\.*^$]/\\&/g') " | head -n 1) && [ -n "$game" ]
}

# holds_focus WINDOW: X gives WINDOW the keyboard. Without a window manager no one hands it
# back when another window closes, so the test asks for it as a click would, and checks again.
holds_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    xdotool windowfocus "$1" 2>/dev/null || true
    return 1
}

# keys_to WINDOW KEY...: once WINDOW has the keyboard, types KEYs as a keyboard does (XTEST,
# to the focused window); a key pressed before would be lost.
keys_to() {
    local window=$1
    shift
    wait_until "window $window to take the keyboard" holds_focus "$window" || return 1
    xdotool key --delay 100 "$@"
}

# A `z26` in folder $1 that writes its arguments, one a line, to file $2. The ROM comes as a
# link in the launcher's private folder: its line is the file that link stands for, and the
# path z26 got goes to $2.handed.
make_stand_in_z26() {
    mkdir -p "$1"
    cat > "$1/z26" <<SCRIPT
#!/bin/sh
for a in "\$@"; do if [ -L "\$a" ]; then readlink "\$a"; printf '%s\n' "\$a" > '$2.handed'; else printf '%s\n' "\$a"; fi; done > '$2.part'
mv '$2.part' '$2'
SCRIPT
    chmod 755 "$1/z26"
}

# Every path below $1 with its type, mode, size and content digest.
tree_snapshot() {
    (cd "$1" && find . -printf '%p %y %m %s %l\n' | sort
     find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# play_and_quit EXECUTABLE ARGUMENTS_FILE LIST_KEYS...
# Starts the launcher on a virtual screen, picks a game with LIST_KEYS in the game list
# (which has the focus first), sets player 1's difficulty to its second item, presses the
# play button, waits for the stand-in z26 to write ARGUMENTS_FILE, then quits with Ctrl+X
# (File > Exit) so the exit writes run. With LIST_KEYS "--game FILE", the launcher is given
# FILE on its command line instead, and no key but Ctrl+X is pressed. The caller's environment
# and working folder are passed on.
play_and_quit() {
    local exe=$1 args=$2
    shift 2
    env -u QT_QPA_PLATFORM xvfb-run -a -s '-screen 0 1024x768x24' bash "$(dirname "${BASH_SOURCE[0]}")/drive.sh" \
        "$exe" "$args" "$@"
}
