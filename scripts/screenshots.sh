#!/usr/bin/env bash
# Renders the main window (file names, then titles with a game opened), the collection window,
# the three option dialogs and the About box in every shipped language (and a game's properties
# in English), into docs/screenshots/. The real launcher runs from a fresh portable folder
# on a virtual screen (Xvfb) and is driven by its keyboard shortcuts; each window is captured
# on its own. The games are known from a software list of our own that names the sample ROMs
# (MAME's list does not know them), found through XDG_DATA_HOME as a user's own list would be.
# Then the window maximised (a window manager runs for that) over a larger collection, a filter
# typed and a few favourites marked, captured with the whole screen; and maximised on a wide
# screen over the sample ROMs, with its columns and the details pane showing a picture of one.
# Last, the English shots again on a dark desktop: the colours and the Fusion style come from a KDE desktop's settings
# file (kdeglobals) of our own, read by Qt as on a KDE desktop, so the launcher is shown as a
# user of a dark desktop sees it (files *-dark-en.png). Between them, in English and Portuguese,
# the installed launcher, a reopened one, and the messages of a launch (see below).
# Usage: scripts/screenshots.sh [BUILD_FOLDER]   (default build, built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/deps.sh screenshots
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build"
out=$PWD/docs/screenshots
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/waits.sh" <<'WAITS'
# Sourced by the scripts below. Every wait is for a state, and long: the machine that makes
# these may be busy with other work.
patience=${SHOTS_PATIENCE:-300} # seconds
# until_true COMMAND...: runs COMMAND until it succeeds; fails after $patience seconds.
until_true() {
    local end=$((SECONDS + patience))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}
# The main window, into $main.
main_found() {
    main=$(xdotool search --onlyvisible --name '^Kelpa 2600' 2>/dev/null | head -n 1 || true)
    [ -n "$main" ]
}
main_window() {
    until_true main_found || { echo "no main window" >&2; exit 1; }
}
# A visible window of process $pid other than the main one, into $window.
other_found() {
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "${main:-none}" | head -n 1 || true)
    [ -n "$window" ]
}
# second_window WHAT
second_window() {
    until_true other_found || { echo "no $1" >&2; exit 1; }
}
not_shown() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
# gone WINDOW: waits for WINDOW to close.
gone() {
    until_true not_shown "$1" || { echo "window $1 never closed" >&2; exit 1; }
}
# capture WINDOW FILE: WINDOW ("root" for the screen) into FILE once it has stopped changing
# (two captures alike), or as it is after 20 tries (a text cursor blinks).
capture() {
    local again=${2%.png}.again.png
    import -window "$1" "$2"
    for _ in $(seq 20); do
        sleep 0.3
        import -window "$1" "$again"
        if compare -metric AE "$2" "$again" null: > /dev/null 2>&1; then
            break
        fi
        mv "$again" "$2"
    done
    rm -f "$again"
}
# settled WINDOW: waits for WINDOW to stop changing (its list filled, say).
settled() {
    local still
    still=$(mktemp --suffix=.png)
    capture "$1" "$still"
    rm -f "$still"
}
WAITS
cat > "$work/shoot.sh" <<'SHOOT'
#!/usr/bin/env bash
# Inside Xvfb: $1 launcher, $2 output folder, $3 language suffix, $4 the Cancel button's
# access key in that language.
set -euo pipefail
exe=$1 out=$2 suffix=$3 cancel=$4
"$exe" > /dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
source "$(dirname "$0")/waits.sh"
main_window
xdotool windowfocus --sync "$main"
settled "$main"
# Select a game so the list shows a highlighted row.
xdotool key Home Down
capture "$main" "$out/main-window-$suffix.png"
# The titles view (Ctrl+T), the first game opened on its versions and one of them picked.
xdotool key ctrl+t
sleep 0.5
xdotool key Home minus plus Down
capture "$main" "$out/titles-view-$suffix.png"
# File > Collection (Ctrl+Shift+C), closed by Escape; then back to file names.
xdotool key ctrl+shift+c
second_window "collection window"
capture "$window" "$out/collection-$suffix.png"
xdotool windowfocus --sync "$window"
xdotool key Escape
gone "$window"
xdotool windowfocus --sync "$main"
xdotool key ctrl+t
for dialog in ctrl+d:directories ctrl+h:video ctrl+j:controllers; do
    xdotool windowfocus --sync "$main"
    xdotool key "${dialog%%:*}"
    second_window "${dialog#*:} dialog"
    capture "$window" "$out/${dialog#*:}-$suffix.png"
    # Cancel by its access key; Escape is not bound in these dialogs.
    xdotool windowfocus --sync "$window"
    xdotool key "alt+$cancel"
    gone "$window"
done
# The About box (Ctrl+S), closed by Enter.
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
second_window "About box"
capture "$window" "$out/about-$suffix.png"
xdotool windowfocus --sync "$window"
xdotool key Return
# In English: File > Properties (Alt+Return) of the first game, closed by Escape.
if [ "$suffix" = en ]; then
    gone "$window"
    xdotool windowfocus --sync "$main"
    xdotool key Home Down alt+Return
    second_window "properties dialog"
    capture "$window" "$out/game-properties-$suffix.png"
    xdotool windowfocus --sync "$window"
    xdotool key Escape
fi
SHOOT

# A software list naming the sample ROMs: size, CRC32 (from gzip's trailer) and SHA1 of each.
listed() { # description, publisher, ROM file, and the parent's short name for a version
    local size crc sha1 clone=''
    [ -z "${4:-}" ] || clone=" cloneof=\"$4\""
    size=$(stat -c %s "$3")
    crc=$(gzip -c "$3" | tail -c8 | head -c4 | od -An -tx4 | tr -d ' \n')
    sha1=$(sha1sum "$3" | cut -d' ' -f1)
    printf '\t<software name="%s"%s>\n\t\t<description>%s</description>\n\t\t<year>2026</year>\n' \
        "$(basename "$3" .bin)" "$clone" "$1"
    printf '\t\t<publisher>%s</publisher>\n\t\t<part name="cart" interface="a2600_cart">\n' "$2"
    printf '\t\t\t<dataarea name="rom" size="%s">\n' "$size"
    printf '\t\t\t\t<rom name="%s" size="%s" crc="%s" sha1="%s"/>\n' "$(basename "$3")" "$size" "$crc" "$sha1"
    printf '\t\t\t</dataarea>\n\t\t</part>\n\t</software>\n'
}
mkdir -p "$work/data/mame/hash" "$work/none"
unzip -p "$build/program/roms/Rainbow.zip" Rainbow.bin > "$work/rainbow.bin"
# Listed, but not in the ROM folder: the collection window's missing game.
head -c 2048 /dev/zero | tr '\0' 'K' > "$work/starfield.bin"
{
    echo '<?xml version="1.0"?>'
    echo '<softwarelist name="a2600" description="Kelpa 2600 sample cartridges">'
    listed "Colour Bars" "Kelpa 2600" "$build/program/roms/Bars.bin"
    listed "Colour Bars - Rolling Rainbow (prototype)" "Kelpa 2600" "$work/rainbow.bin" Bars
    listed "Starfield" "Kelpa 2600" "$work/starfield.bin"
    echo '</softwarelist>'
} > "$work/data/mame/hash/a2600.xml"
cat > "$work/shoot-find.sh" <<'SHOOT'
#!/usr/bin/env bash
# Inside Xvfb: $1 launcher, $2 output folder, $3 language suffix. The settings ask for a
# maximised window; a window manager makes it so.
set -euo pipefail
exe=$1 out=$2 suffix=$3
# Its themes are in the system's data folders, which the launcher is kept from.
env -u XDG_DATA_DIRS -u XDG_DATA_HOME openbox > /dev/null 2>&1 &
wm=$!
source "$(dirname "$0")/waits.sh"
# The window manager up before the window is mapped, so it maximises it.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true wm_up || { echo "no window manager" >&2; exit 1; }
"$exe" > /dev/null 2>&1 &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT
main_window
xdotool windowfocus --sync "$main"
settled "$main"
xdotool key ctrl+f
xdotool type --delay 80 "raid"
xdotool key Down Down
capture root "$out/main-window-maximised-filter-$suffix.png"
SHOOT

# The window maximised on a wide screen, in English: every column beside the file names and
# the titles, the details pane beside them with a picture of our own sample ROM, the screenshot
# z26 2.16 takes of Bars.bin (held '=' in its window), found in the pictures folder by the
# game's title.
cat > "$work/shoot-z26.sh" <<'SHOOT'
#!/usr/bin/env bash
# Inside Xvfb: $1 z26, $2 ROM, $3 the PNG made of z26's screenshot, its black border cut.
set -euo pipefail
z26=$(realpath "$1") rom=$2 png=$3
dir=$(mktemp -d)
cp "$rom" "$dir/"
cd "$dir"
SDL_AUDIODRIVER=dummy "$z26" "$(basename "$rom")" > /dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
screen=
for _ in $(seq 3000); do
    screen=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$screen" ] && break
    sleep 0.1
done
[ -n "$screen" ] || { echo "no z26 window" >&2; exit 1; }
# z26 reads its keys as it draws: '=' held a moment, once its window has the keyboard.
for _ in $(seq 600); do
    [ -e z26_0000.bmp ] && break
    if [ "$(xdotool getwindowfocus 2>/dev/null)" != "$screen" ]; then
        xdotool windowfocus "$screen" 2>/dev/null || true
        sleep 0.1
        continue
    fi
    xdotool keydown equal
    sleep 0.4
    xdotool keyup equal
done
[ -e z26_0000.bmp ] || { echo "z26 saved no screenshot" >&2; exit 1; }
# Written whole once z26 has let go of it.
kill "$pid"
wait "$pid" 2>/dev/null || true
convert z26_0000.bmp -trim +repage "$png"
SHOOT
cat > "$work/shoot-wide.sh" <<'SHOOT'
#!/usr/bin/env bash
# Inside Xvfb: $1 launcher, $2 output folder. The settings ask for a maximised window; a
# window manager makes it so.
set -euo pipefail
exe=$1 out=$2
# Its themes are in the system's data folders, which the launcher is kept from.
env -u XDG_DATA_DIRS -u XDG_DATA_HOME openbox > /dev/null 2>&1 &
wm=$!
# The window manager up before the window is mapped, so it maximises it.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
source "$(dirname "$0")/waits.sh"
until_true wm_up || { echo "no window manager" >&2; exit 1; }
"$exe" > /dev/null 2>&1 &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT
main_window
xdotool windowfocus --sync "$main"
settled "$main"
# Bars.bin, the second file.
xdotool key Home Down
capture root "$out/main-window-maximised-en.png"
# The titles view, the game opened on its versions, the one the game row starts picked.
xdotool key ctrl+t
sleep 0.5
xdotool key Home minus plus Down
capture root "$out/titles-view-maximised-en.png"
SHOOT
mkdir -p "$work/pictures"
xvfb-run -a -s '-screen 0 1024x768x24' \
    bash "$work/shoot-z26.sh" "$build/z26/2.16/z26" "$build/program/roms/Bars.bin" "$work/pictures/Colour Bars.png"
rm -rf "$work/install"
cmake --install "$build" --prefix "$work/install" --component portable > /dev/null
folder=$work/install/kelpa2600
sed -i -e "s/^Language=.*/Language=English/" -e "s/^WindowMaximised=.*/WindowMaximised=1/" \
    -e "/^\[General\]/a PicturesDir=$work/pictures" "$folder/kelpa2600.ini"
head -c 4096 /dev/zero > "$folder/roms/HOMEBREW.BIN"
env HOME="$work" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none" \
    xvfb-run -a -s '-screen 0 1600x900x24' \
    bash "$work/shoot-wide.sh" "$folder/kelpa2600" "$out"

# A collection of made-up games, a few of them favourites, for the filter shots.
collection=$work/collection
mkdir -p "$collection"
for name in "Air Raid Over Lakeside" "Asteroid Miner" "Bars" "Bridge Raid (PAL)" "Canal Raiders" \
        "Castle Keeper" "Cave Diver" "Cosmic Courier" "Desert Raid" "Desert Raid (PAL)" \
        "Dragon Nest" "Frog Crossing" "Harbour Raid (Hack)" "Jungle Run" "Lighthouse" "Maze Mouse" \
        "Night Raid" "Pixel Tennis" "Rainbow" "Rainy Day" "Reef Diver" "River Patrol" \
        "River Raid Tribute (Homebrew)" "Robot Rally" "Sky Courier" "Snow Plough" "Space Lanes" \
        "Star Ferry" "Submarine Sweep" "Tank Duel" "Tunnel Raid" "Volcano Escape" "Wizard Tower"; do
    for ending in .bin .a26 .zip .7z; do
        case "$name$ending" in *Raid*.a26|*Raid*.7z|*Diver.zip|*Duel.7z|*Rally.zip) ;; *.bin) ;; *) continue ;; esac
        : > "$collection/$name$ending"
    done
done

# File name, suffix, and the access key of Cancel in that language.
for language in English:en:c Portugues:pt:c Espanol:es:c Francais:fr:a Deutsch:de:a Italiano:it:a; do
    suffix=${language#*:} cancel=${suffix#*:} suffix=${suffix%%:*}
    rm -rf "$work/install"
    cmake --install "$build" --prefix "$work/install" --component portable > /dev/null
    sed -i "s/^Language=.*/Language=${language%%:*}/" "$work/install/kelpa2600/kelpa2600.ini"
    # A game the list does not know keeps its file name.
    head -c 4096 /dev/zero > "$work/install/kelpa2600/roms/HOMEBREW.BIN"
    env HOME="$work" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none" \
        xvfb-run -a -s '-screen 0 1024x768x24' \
        bash "$work/shoot.sh" "$work/install/kelpa2600/kelpa2600" "$out" "$suffix" "$cancel"

    folder=$work/install/kelpa2600
    sed -i -e "s|^RomDir=.*|RomDir=$collection|" -e "s/^WindowMaximised=.*/WindowMaximised=1/" "$folder/kelpa2600.ini"
    printf '# favourites\nDesert Raid.bin\nNight Raid.bin\nRainbow.bin\n' > "$folder/favourites.txt"
    env HOME="$work" xvfb-run -a -s '-screen 0 1024x768x24' \
        bash "$work/shoot-find.sh" "$folder/kelpa2600" "$out" "$suffix"
done
# In English and Portuguese: the launcher installed and started as its desktop entry starts it,
# reopened on the game played last, and the two things a launch tells of the z26 it started (a
# release that cannot honour some options, one that stops at once on a switch it does not
# know). The z26 of these shots is a script of ours: one that says it is release 4.07 and keeps
# running, one of no known release that stops with a line on its output.
cat > "$work/shoot-launch.sh" <<'SHOOT'
#!/usr/bin/env bash
# Inside Xvfb: $1 the command that starts the launcher, $2 the picture; $3 "window" for the
# main window as it opens, "message" for the message box shown once the list's second game
# (Bars.bin) is played.
set -euo pipefail
command=$1 picture=$2 what=$3
eval "exec $command" > /dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
source "$(dirname "$0")/waits.sh"
main_window
xdotool windowfocus --sync "$main"
settled "$main"
if [ "$what" = window ]; then
    capture "$main" "$picture"
    exit 0
fi
xdotool key Home Down Return
second_window "message for $picture"
capture "$window" "$picture"
SHOOT
standin=$work/standin
mkdir -p "$standin/4.07" "$standin/stops"
printf '#!/bin/sh\n# 4.07 -- http://www.whimsey.com/z26\necho $$ > "%s/4.07/pid"\nexec sleep 60\n' "$standin" \
    > "$standin/4.07/z26"
# The stand-in that stops refuses the first option after the ROM, as an old release refuses one
# it does not know.
printf '#!/bin/sh\necho "Bad switch seen: $2"\nexit 1\n' > "$standin/stops/z26"
chmod +x "$standin/4.07/z26" "$standin/stops/z26"
for language in English:en Portugues:pt; do
    suffix=${language#*:} language=${language%%:*}
    # Installed for the system, started by the desktop entry's command for a new user, whose
    # settings start from the shipped ones with the language chosen.
    rm -rf "$work/system" "$work/user"
    cmake --install "$build" --prefix "$work/system" > /dev/null
    share=$work/system/share/kelpa2600
    mkdir -p "$work/user/.config/kelpa2600"
    sed -e "s|^RomDir=.*|RomDir=$share/roms|" -e "s/^Language=.*/Language=$language/" "$share/kelpa2600.ini" \
        > "$work/user/.config/kelpa2600/kelpa2600.ini"
    entry=$(sed -n 's/^Exec=//p' "$work/system/share/applications/"*.desktop | sed 's/ %[fFuU]//')
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/user" PATH="$work/system/bin:$PATH" \
        XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none" \
        xvfb-run -a -s '-screen 0 1024x768x24' \
        bash "$work/shoot-launch.sh" "$entry" "$out/installed-from-desktop-entry-$suffix.png" window

    # Portable, each shot from its own settings.
    shot() { # picture, what, settings lines to add or change (sed expressions)
        rm -rf "$work/install"
        cmake --install "$build" --prefix "$work/install" --component portable > /dev/null
        local folder=$work/install/kelpa2600
        sed -i -e "s/^Language=.*/Language=$language/" "${@:3}" "$folder/kelpa2600.ini"
        env HOME="$work" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none" SDL_AUDIODRIVER=dummy \
            xvfb-run -a -s '-screen 0 1024x768x24' \
            bash "$work/shoot-launch.sh" "'$folder/kelpa2600'" "$out/$1-$suffix.png" "$2"
    }
    shot reopened-on-last-game window -e "s/^LastGame=.*/LastGame=Rainbow.a26/"
    shot options-not-honoured message -e "s|^Z26Dir=.*|Z26Dir=$standin/4.07|" \
        -e "s/^InterlacedGames=.*/InterlacedGames=1/" -e "s/^FPS=.*/FPS=50/"
    kill "$(cat "$standin/4.07/pid")" 2> /dev/null || true
    shot z26-stopped-message message -e "s|^Z26Dir=.*|Z26Dir=$standin/stops|"
done

# A dark colour scheme: light text on dark grey, a light blue link, a selection dark enough for
# white text.
mkdir -p "$work/dark"
cat > "$work/dark/kdeglobals" <<'COLOURS'
[KDE]
widgetStyle=Fusion

[Colors:Window]
BackgroundNormal=32,35,38
ForegroundNormal=235,235,235

[Colors:View]
BackgroundNormal=22,24,26
BackgroundAlternate=30,32,35
ForegroundNormal=235,235,235
ForegroundLink=110,180,250
ForegroundVisited=190,150,230

[Colors:Button]
BackgroundNormal=45,48,52
ForegroundNormal=235,235,235

[Colors:Selection]
BackgroundNormal=38,110,190
ForegroundNormal=255,255,255

[Colors:Tooltip]
BackgroundNormal=45,48,52
ForegroundNormal=235,235,235
COLOURS
rm -rf "$work/install"
cmake --install "$build" --prefix "$work/install" --component portable > /dev/null
sed -i "s/^Language=.*/Language=English/" "$work/install/kelpa2600/kelpa2600.ini"
head -c 4096 /dev/zero > "$work/install/kelpa2600/roms/HOMEBREW.BIN"
env HOME="$work" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none" XDG_CONFIG_HOME="$work/dark" \
    XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 \
    xvfb-run -a -s '-screen 0 1024x768x24' \
    bash "$work/shoot.sh" "$work/install/kelpa2600/kelpa2600" "$out" dark-en c
# The details pane with the snapshot the real z26 2.16 took of a sample ROM ('=' held in its
# window), through the system test's own flow.
tests/system/real-z26-snapshot.sh "$build" 79 "$out/details-pane-snapshot-en.png"
ls -1 "$out"
