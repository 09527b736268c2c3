#!/usr/bin/env bash
# The portable folder, as the archive holds it, moved to another path: its relative
# RomDir=roms and Z26Dir=. still find its ROMs and its z26, and the settings stay inside it.
# Usage: tests/system/portable.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" --component portable > /dev/null
mkdir -p "$work/elsewhere/my games" "$work/home"
mv "$work/first/kelpa2600" "$work/elsewhere/my games/Kelpa"
rm -rf "$work/first"
folder="$work/elsewhere/my games/Kelpa"
make_stand_in_z26 "$folder" "$work/z26-arguments"

# The list holds Bars.7z, Bars.bin, Rainbow.a26, Rainbow.zip: the second is a plain ROM.
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" PATH=/usr/bin:/bin \
    bash -c "source '$(dirname "$0")/lib.sh'; play_and_quit '$folder/kelpa2600' '$work/z26-arguments' Home Down"

rom=$(head -n 1 "$work/z26-arguments")
[ "$rom" = "$folder/roms/Bars.bin" ] || fail "z26 was started on '$rom'"
# z26 saw a link of the launcher's own, not the player's folders; gone once the launcher is.
handed=$(cat "$work/z26-arguments.handed")
case "$handed" in "$folder"/*|"$work"/*) fail "z26 was handed '$handed'" ;; esac
[ ! -e "$(dirname "$handed")" ] || fail "the private folder $(dirname "$handed") was left"
grep -qx 'DificultyP1=1' "$folder/kelpa2600.ini" || fail "exit did not write into the folder's settings"
grep -qx 'RomDir=roms' "$folder/kelpa2600.ini" || fail "RomDir was rewritten"
[ ! -e "$work/home/.config/kelpa2600" ] || fail "a portable launcher made per-user settings"

# A game named on the command line, by a path relative to the working folder, from outside the
# ROM folder: started at once, kept in the recent games, the ROM folder setting unchanged.
cp "$folder/roms/Bars.bin" "$work/elsewhere/Outside Game.bin"
rm -f "$work/z26-arguments"
(cd "$work/elsewhere" && env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" PATH=/usr/bin:/bin \
    bash -c "source '$(dirname "$(realpath "$0")")/lib.sh'; play_and_quit '$folder/kelpa2600' '$work/z26-arguments' --game 'Outside Game.bin'")
rom=$(head -n 1 "$work/z26-arguments")
[ "$rom" = "$work/elsewhere/Outside Game.bin" ] || fail "the command line's game: z26 was started on '$rom'"
grep -qx 'RomDir=roms' "$folder/kelpa2600.ini" || fail "RomDir was rewritten by the command line's game"
grep -qx "$work/elsewhere/Outside Game.bin" "$folder/recent-games.txt" || fail "the command line's game is not in the recent games"
echo "portable folder: ok"
