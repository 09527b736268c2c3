#!/usr/bin/env bash
# The packages scripts/package.sh makes from a build: the .deb holds exactly the installed
# layout under /usr, its entry, icon, AppStream data and manual page where they say they are,
# dependencies found from the libraries, and lintian reports no error and no warning; the
# portable archive holds the portable folder with its relative settings and the licence.
# Usage: tests/system/packages.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source=$(realpath "$1")
build=$(realpath "$2")
source "$source/tests/system/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$build"/packages/kelpa2600*
# It also runs lintian on the .deb: an error or a warning fails it.
"$source/scripts/package.sh" "$build" > /dev/null || fail "packaging failed, or lintian reports an error or a warning"
deb=$(echo "$build"/packages/kelpa2600_*.deb)
archive=$(echo "$build"/packages/kelpa2600-*-portable-*.tar.gz)
[ -f "$deb" ] && [ -f "$archive" ] || fail "packages missing: $deb $archive"

# Every file of `cmake --install` under /usr, and nothing else.
DESTDIR=$work/root cmake --install "$build" --prefix /usr > /dev/null
(cd "$work/root" && find . ! -type d | sort) > "$work/installed"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$work/packaged"
diff "$work/installed" "$work/packaged" >&2 || fail "the .deb does not hold the installed layout"

# What the metadata names is where it says.
has() { grep -qx "$1" "$work/packaged" || fail "the .deb has no $1"; }
has ./usr/bin/kelpa2600
has ./usr/lib/kelpa2600/libunzip32.so
has ./usr/share/kelpa2600/kelpa2600.ini
has ./usr/share/kelpa2600/hash/a2600.xml
languages="English Portugues Espanol Francais Deutsch Italiano"
for language in $languages; do has ./usr/share/kelpa2600/language/$language.ini; done
has ./usr/share/applications/io.sourceforge.kelpa2600.desktop
has ./usr/share/metainfo/io.sourceforge.kelpa2600.metainfo.xml
has ./usr/share/man/man6/kelpa2600.6.gz
for size in 16 32 48 64 128 256; do has ./usr/share/icons/hicolor/${size}x${size}/apps/kelpa2600.png; done
dpkg-deb -x "$deb" "$work/unpacked"
grep -qx 'Exec=kelpa2600 %f' "$work/unpacked/usr/share/applications/io.sourceforge.kelpa2600.desktop" \
    || fail "desktop entry Exec"
grep -qx 'MimeType=application/x-atari-2600-rom;' "$work/unpacked/usr/share/applications/io.sourceforge.kelpa2600.desktop" \
    || fail "desktop entry MimeType"
grep -qx 'Icon=kelpa2600' "$work/unpacked/usr/share/applications/io.sourceforge.kelpa2600.desktop" \
    || fail "desktop entry Icon"
[ "$(dpkg-deb -f "$deb" Package)" = kelpa2600 ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 0.0.2 ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libsqlite3-0 libzip4 libglib2.0-0 libc6 qt6-translations-l10n; do
    grep -q "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
done
grep -q 7zip <<< "$(dpkg-deb -f "$deb" Recommends)" || fail "7-Zip is not recommended"
grep -qx mame-data <<< "$(dpkg-deb -f "$deb" Suggests)" || fail "mame-data is not suggested"
# No maintainer scripts: nothing runs at install or removal (ldconfig has no work for a
# private library).
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')
[ "$control" = "./ ./control ./md5sums " ] || fail "the .deb's control files: $control"

# The portable archive: one folder, the program and its data, relative folders.
tar -xzf "$archive" -C "$work"
for f in kelpa2600 libunzip32.so kelpa2600.ini LICENSE hash/a2600.xml \
         roms/Bars.bin roms/Bars.7z roms/Rainbow.a26 roms/Rainbow.zip $(printf 'language/%s.ini ' $languages); do
    [ -e "$work/kelpa2600/$f" ] || fail "the portable archive lacks kelpa2600/$f"
done
grep -qx 'RomDir=roms' "$work/kelpa2600/kelpa2600.ini" && grep -qx 'Z26Dir=.' "$work/kelpa2600/kelpa2600.ini" \
    || fail "the portable settings are not relative"
[ "$(tar -tzf "$archive" | cut -d/ -f1 | sort -u)" = kelpa2600 ] || fail "the archive has more than one top folder"
echo "packages: ok"
