#!/bin/sh
# Builds one z26 release from its source archive with the release's own Makefile.
# Usage: build-z26.sh ARCHIVE WORK_FOLDER MAKE_TARGET BUILT_PROGRAM OUTPUT
set -eu
archive=$1 work=$2 target=$3 built=$4 output=$5
rm -rf "$work"
mkdir -p "$work" "$(dirname "$output")"
tar -xzf "$archive" -C "$work"
# The Makefile's own flags; ours (from the environment) are not for z26.
if ! env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u MAKEFLAGS make -C "$work/src" "$target" > "$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    echo "z26 did not build from $archive (packages: scripts/deps.sh)" >&2
    exit 1
fi
cp "$work/src/$built" "$output.part"
mv "$output.part" "$output"
