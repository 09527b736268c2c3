#!/usr/bin/env bash
# The installed mode end to end: install into a temporary prefix, then start the installed
# launcher as a new user (temporary HOME, XDG_* unset). The per-user settings file is made
# from the shipped default, a sample zip from the shipped ROM folder reaches the stand-in z26
# unpacked under the per-user cache folder, exit writes into the per-user file, and nothing
# below the prefix changes.
# Usage: tests/system/installed.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
mkdir -p "$home"
cmake --install "$build" --prefix "$prefix" > /dev/null
make_stand_in_z26 "$work/games" "$work/z26-arguments"

tree_snapshot "$prefix" > "$work/before"
chmod -R a-w "$prefix"

share=$prefix/share/kelpa2600
# --help and --version answer on the terminal, with no display to open a window on.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kelpa2600" --version)
[ "$version" = "kelpa2600 0.0.2" ] || fail "--version says '$version'"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kelpa2600" --help)
grep -q -- '--version' <<< "$help" || fail "--help says '$help'"
settings=$home/.config/kelpa2600/kelpa2600.ini
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR \
    HOME="$home" PATH="$work/games:/usr/bin:/bin" \
    bash -c "source '$(dirname "$0")/lib.sh'; play_and_quit '$prefix/bin/kelpa2600' '$work/z26-arguments' End"

# The emulator: the sample zip's ROM, unpacked in the per-user cache folder.
rom=$(head -n 1 "$work/z26-arguments")
[ "$rom" = "$home/.cache/kelpa2600/_tmp/Rainbow.bin" ] || fail "z26 was started on '$rom'"

# The per-user settings: the shipped default with this machine's folders, then the exit writes
# (the window's place in pixels, N here).
[ -f "$settings" ] || fail "no per-user settings file"
expected=$(sed -e "s|^RomDir=.*|RomDir=$share/roms|" -e "s|^Z26Dir=.*|Z26Dir=$work/games|" \
               -e "s|^DificultyP1=.*|DificultyP1=1|" -e "s|^LastGame=.*|LastGame=Rainbow.zip|" \
               -E -e "s/^(Window(Left|Top|Width|Height))=.*/\1=N/" "$share/kelpa2600.ini")
written=$(sed -E "s/^(Window(Left|Top|Width|Height))=-?[0-9]+$/\1=N/" "$settings")
[ "$written" = "$expected" ] || {
    diff <(echo "$expected") <(echo "$written") >&2 || true
    fail "per-user settings differ from the default plus the exit writes"
}
grep -qx 'Rainbow.zip' "$home/.config/kelpa2600/recent-games.txt" || fail "no recent games beside the settings"
[ ! -e "$home/.cache/kelpa2600/_tmp" ] || fail "the extraction folder was left at exit"

chmod -R u+w "$prefix"
tree_snapshot "$prefix" > "$work/after"
diff "$work/before" "$work/after" >&2 || fail "files below the prefix changed"
echo "installed mode: ok"
