#!/usr/bin/env bash
# The launcher with a real z26 release, built from its sources by the build, as a user has it:
# the release is recognised from the program's bytes, and with the shipped settings and with
# each family of options the game is still running after 3 s, without a word of a switch it
# does not know. The player then quits; that is no failure to report. A build the launcher does
# not recognise gets the options as written, and a switch it refuses is reported to the player.
# Usage: tests/system/real-z26.sh BUILD_FOLDER RELEASE DISPLAY
# Each release gets a display number of its own (far below where xvfb-run -a starts looking),
# so the three run beside each other and beside the other system tests.
set -euo pipefail
build=$(realpath "$1")
release=$2
display=$3
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
z26="$build/z26/$release/z26"
[ -x "$z26" ] || fail "no z26 $release at $z26 (the build makes it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/install" --component portable > /dev/null
folder="$work/install/kelpa2600"
shipped=$(cat "$folder/kelpa2600.ini")

# settings KEY=VALUE...: the shipped settings with these keys changed.
settings() {
    printf '%s\n' "$shipped" > "$folder/kelpa2600.ini"
    sed -i "s|^Z26Dir=.*|Z26Dir=$work/emulator|" "$folder/kelpa2600.ini"
    local pair
    for pair in "$@"; do
        grep -q "^${pair%%=*}=" "$folder/kelpa2600.ini" || fail "no key ${pair%%=*} in the shipped settings"
        sed -i "s|^${pair%%=*}=.*|$pair|" "$folder/kelpa2600.ini"
    done
}

# play CASE KEY=VALUE...: one game of Bars.bin with these settings, in a fresh emulator folder.
# A start that ends within 3 s is tried once more: SDL sometimes cannot open the display on a
# loaded machine.
play() {
    local what=$1
    shift
    settings "$@"
    local attempt
    for attempt in 1 2; do
        rm -rf "$work/emulator" "$work/home"
        mkdir -p "$work/emulator" "$work/home"
        cp "$z26" "$work/emulator/z26"
        local status=0
        env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" \
               SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='kelpa.launch.info=true' \
               xvfb-run -n "$display" -s '-screen 0 1024x768x24' \
               bash "$here/real-z26-drive.sh" "$folder/kelpa2600" "$work/emulator/z26" "$work/log" \
               > "$work/drive.out" 2>&1 || status=$?
        [ "$status" = 0 ] && break
        # What z26 printed is gone with it (the launcher keeps it private): any early end is
        # retried once; a switch it refuses ends it the second time too.
        if [ "$attempt" = 1 ] && [ "$status" = 3 ]; then
            echo "z26 $release, $what: ended early, once more" >&2
            continue
        fi
        cat "$work/drive.out" >&2
        fail "z26 $release, $what"
    done
    grep -q "z26 release of .* is $release (version $release" "$work/log" \
        || { cat "$work/log" >&2; fail "z26 $release, $what: the release was not recognised"; }
    echo "z26 $release, $what: ok"
}

# refused CASE KEY=VALUE...: the same release with the texts it is recognised by altered, as
# a build the launcher does not know: it gets the options as the launcher writes them, stops on
# one it does not know, and the player is told.
refused() {
    local what=$1
    shift
    settings "$@"
    rm -rf "$work/emulator" "$work/home"
    mkdir -p "$work/emulator" "$work/home"
    perl -0777 -pe 's/(\d\.\d\d\.\d\d) /$1_/g; s/-([eW])%d /-$1%d_/g; s/libSDL2/libSDLx/g;
                    s/(Bad switch seen|Bad command line switch seen|Ignoring parameter): -/$1: _/g' \
        "$z26" > "$work/emulator/z26"
    chmod +x "$work/emulator/z26"
    env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" \
           SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='kelpa.launch.info=true' \
           xvfb-run -n "$display" -s '-screen 0 1024x768x24' \
           bash "$here/real-z26-drive.sh" "$folder/kelpa2600" "$work/emulator/z26" "$work/log" refused \
           > "$work/drive.out" 2>&1 || { cat "$work/drive.out" >&2; fail "z26 $release, $what"; }
    grep -q "z26 release of .* is unknown (nothing recognised)" "$work/log" \
        || { cat "$work/log" >&2; fail "z26 $release, $what: the altered release was recognised"; }
    echo "z26 $release, $what: reported"
}

# The shipped settings: a window, the "Automatic" palette (no -c) and each game at its own rate.
play "shipped settings"
play "controllers" ReverseJoystick=1 AllowAllDirections=1 KeyboardPaddleEnable=1 KeyboardPaddleId=2 \
    LightgunEnable=1 LightgunCycles=5 LightgunAdjustByScanlinesMuch=3 LightgunAdjustByScanlines=1 \
    EnableMindlink=1 MindlinkSide=1 MouseTwoPaddleEnable=1
# The shipped settings are a window; the video options go with full screen (one start less).
play "full screen, video mode, phosphor, frame rate, colour loss, PAL palette" FullScreen=1 Mode=3 ColorPalete=0 \
    PhosphorescentEffect=1 SimulateColorLossPal=1 FPS=50 Vsync=0 LowResolutions=1 InterlacedGames=1 \
    ShowFPS=1 Scanlines=240
# What an unrecognised build gets as written and each release refuses (docs/z26-cli.md).
case $release in
    2.16) refused "unknown build, reverse joystick (-J1)" ReverseJoystick=1 ;;
    3.02) refused "unknown build, bare -r" Vsync=0 ;;
esac
