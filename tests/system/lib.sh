# Shared by the system tests: a stand-in z26, a snapshot of a folder tree, and a keyboard
# driver that plays one game of the list and quits, under Xvfb with xdotool (no test hook in
# the program: it is driven like a user would).

fail() { echo "FAIL: $*" >&2; exit 1; }

# A `z26` in folder $1 that writes its arguments, one a line, to file $2.
make_stand_in_z26() {
    mkdir -p "$1"
    cat > "$1/z26" <<SCRIPT
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done > '$2.part'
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
