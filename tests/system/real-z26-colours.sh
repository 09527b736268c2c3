#!/usr/bin/env bash
# What a real z26 makes of what the launcher hands it, seen on its screen and compared with the
# colours of z26's own runs told the same options plus the answer (-c0, -c1; the cartridge's
# one bank):
#  4.07-ntsc-pal-folder  an NTSC cartridge (the shipped Bars) in a folder named "NTSC & PAL"
#                        shows NTSC colours: those of -c0, not of -c1;
#  4.07-ar-folder        the same in a folder whose name holds ".ar" still runs: no Starpath
#                        black screen, the colours of -c0;
#  2.16-pal-list         2.16's C engine, which keeps NTSC colours for a PAL game it does not
#                        know, shows PAL colours (those of -c1, not of -c0) under the shipped
#                        Automatic palette for a 312-line cartridge that the test's own
#                        software list names PAL;
#  2.16-f4-list          2.16 takes any 32K cartridge it does not know as Tigervision; one the
#                        list names Atari's 32K (F4) shows the picture of the bank it selects,
#                        not the one z26 shows by itself.
# Usage: tests/system/real-z26-colours.sh BUILD_FOLDER CHECK DISPLAY
set -euo pipefail
build=$(realpath "$1")
check=$2
display=$3
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/install" --component portable > /dev/null
folder="$work/install/kelpa2600"
assemble() { dasm "$here/carts/$1.asm" -f3 -o"$2" -I"$here/../../assets/roms" > /dev/null || fail "dasm $1"; }

# list FILE SLOT COMPATIBILITY: a software list of the test's own naming FILE's ROM.
list() {
    mkdir -p "$work/data/mame/hash" "$work/nodata"
    python3 - "$@" > "$work/data/mame/hash/a2600.xml" <<'PY'
import hashlib, sys, zlib
path, slot, compatibility = sys.argv[1:4]
rom = open(path, 'rb').read()
feature = '\t\t<sharedfeat name="compatibility" value="%s" />\n' % compatibility if compatibility else ''
print('<?xml version="1.0"?>\n<softwarelist name="a2600" description="Atari 2600 cartridges">\n'
      '\t<software name="ours">\n\t\t<description>Our cartridge</description>\n\t\t<year>2026</year>\n'
      '\t\t<publisher>Kelpa</publisher>\n%s\t\t<part name="cart" interface="a2600_cart">\n'
      '\t\t\t<feature name="slot" value="%s" />\n\t\t\t<dataarea name="rom" size="%d">\n'
      '\t\t\t\t<rom name="ours.bin" size="%d" crc="%08x" sha1="%s"/>\n\t\t\t</dataarea>\n'
      '\t\t</part>\n\t</software>\n</softwarelist>'
      % (feature, slot, len(rom), len(rom), zlib.crc32(rom), hashlib.sha1(rom).hexdigest()))
PY
    cache="$folder/games.cache"
}

mkdir -p "$work/clean"
cache=
case $check in
4.07-ntsc-pal-folder | 4.07-ar-folder)
    release=4.07
    games="$work/games/$([ "$check" = 4.07-ar-folder ] && echo "j.arnold" || echo "Atari 2600 (NTSC & PAL)")"
    mkdir -p "$games"
    cp "$folder/roms/Bars.bin" "$games/Bars.bin"
    cp "$folder/roms/Bars.bin" "$work/clean/Bars.bin"
    told=
    same=("$work/clean/Bars.bin" -c0)
    other=("$work/clean/Bars.bin" -c1)
    [ "$check" = 4.07-ar-folder ] && other=()
    ;;
2.16-pal-list)
    release=2.16
    games="$work/games"
    mkdir -p "$games"
    assemble pal-bars "$games/Pal Bars.bin"
    cp "$games/Pal Bars.bin" "$work/clean/Pal Bars.bin"
    list "$games/Pal Bars.bin" a26_4k PAL
    told=-c1
    same=("$work/clean/Pal Bars.bin" -c1)
    other=("$work/clean/Pal Bars.bin" -c0)
    ;;
2.16-f4-list)
    release=2.16
    games="$work/games"
    mkdir -p "$games"
    assemble f4-banks "$games/Banks.bin"
    cp "$games/Banks.bin" "$work/clean/Banks.bin"
    dd if="$games/Banks.bin" of="$work/clean/Bank 5.bin" bs=4096 skip=5 count=1 2> /dev/null
    list "$games/Banks.bin" a26_f4 ""
    told=-g0
    same=("$work/clean/Bank 5.bin")
    other=("$work/clean/Banks.bin")
    ;;
*) fail "no check $check" ;;
esac
z26="$build/z26/$release/z26"
[ -x "$z26" ] || fail "no z26 $release at $z26 (the build makes it)"
sed -i "s|^Z26Dir=.*|Z26Dir=$work/emulator|; s|^RomDir=.*|RomDir=${games//&/\\&}|" "$folder/kelpa2600.ini"
mkdir -p "$work/emulator" "$work/home" "$work/fb"
cp "$z26" "$work/emulator/z26"

# screen WHAT DRIVE_ARGUMENTS...: one run on a screen of its own whose file is read; a z26 that
# ended before its picture (SDL cannot always open the display on a loaded machine) is run once
# more.
screen() {
    local what=$1 attempt status
    shift
    for attempt in 1 2; do
        # The server of the run before lets go of the display once it has ended.
        wait_until "display :$display to be free" test ! -e "/tmp/.X$display-lock" || fail "$check: display :$display is taken"
        status=0
        env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" \
            XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/nodata" \
            SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='kelpa.launch.info=true' \
            xvfb-run -n "$display" -s "-screen 0 1024x768x24 -fbdir $work/fb" \
            bash "$here/real-z26-colours-drive.sh" "$@" > "$work/drive.out" 2>&1 || status=$?
        [ "$status" = 0 ] && return 0
        if [ "$attempt" = 1 ] && [ "$status" = 3 ]; then
            echo "$check, $what: z26 ended early, once more" >&2; cat "$work/drive.out" >&2
            continue
        fi
        cat "$work/drive.out" >&2; cat "$work/log" >&2 2> /dev/null || true
        fail "$check, $what"
    done
}

screen "the launcher's run" launcher "$folder/kelpa2600" "$work/emulator/z26" "$work/log" "$work/fb/Xvfb_screen0" \
    "$work/launched" $cache
started=$(grep 'Starting:' "$work/log" | tail -n 1)
[ -n "$started" ] || { cat "$work/log" >&2; fail "$check: no z26 started"; }
# The options z26 got after the ROM; the ones the launcher told it of the game, apart.
read -r -a options <<< "$(sed 's/^.*Starting: [^"]*"[^"]*"//' <<< "$started")"
global=()
game=()
for option in "${options[@]}"; do
    case $option in -c* | -g*) game+=("$option") ;; *) global+=("$option") ;; esac
done
[ "${game[*]:-}" = "$told" ] || fail "$check: the launcher told z26 '${game[*]:-}', not '$told': $started"
handed=$(sed 's/^.*Starting: [^"]*"\([^"]*\)".*$/\1/' <<< "$started")
case $handed in "$work"/*) fail "$check: z26 was handed '$handed'" ;; esac

screen "z26 told ${same[*]:1}" direct "$work/emulator/z26" "$work/fb/Xvfb_screen0" "$work/same" "${same[0]}" \
    "${global[@]}" "${same[@]:1}"
cmp -s "$work/launched" "$work/same" \
    || { diff "$work/launched" "$work/same" | head -n 20 >&2; fail "$check: the launcher's run does not show what z26 told ${same[*]:1} shows"; }
if [ ${#other[@]} -gt 0 ]; then
    screen "z26 on ${other[*]}" direct "$work/emulator/z26" "$work/fb/Xvfb_screen0" "$work/other" "${other[0]}" \
        "${global[@]}" "${other[@]:1}"
    ! cmp -s "$work/launched" "$work/other" || fail "$check: the pictures cannot be told apart"
fi
echo "z26 $release, $check: ok ($(wc -l < "$work/launched") colours)"
