#!/usr/bin/env bash
# The desktop entry, the AppStream data and the manual page pass their own tools' checks, and
# the documents' relative links lead somewhere.
# Usage: tests/system/metadata.sh SOURCE_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib.sh"
packaging=$1/packaging

desktop-file-validate "$packaging/io.sourceforge.kelpa2600.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$packaging/io.sourceforge.kelpa2600.metainfo.xml" \
    || fail "AppStream data"
# Every groff warning (w). man hides the formatter's messages when its output is not a
# terminal, unless asked to keep them.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_STDERR=1 man --warnings=w -E UTF-8 -l "$packaging/kelpa2600.6" 2>&1 > /dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
# Every relative link of the documents leads to a file or folder of the sources.
cd "$1"
for doc in README.md docs/*.md bench/*/RESULTS.md fuzz/RESULTS.md; do
    for target in $(grep -oE '\]\([^)#]+' "$doc" | cut -c3- | grep -vE '^[a-z]+:'); do
        [ -e "$(dirname "$doc")/$target" ] || fail "$doc: link to missing $target"
    done
done
echo "metadata: ok"
