#!/usr/bin/env bash
# The desktop entry, the AppStream data and the manual page pass their own tools' checks.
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
echo "metadata: ok"
