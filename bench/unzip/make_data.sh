#!/usr/bin/env bash
# Makes the archives the zip benchmark unpacks, in the folder given (default: ./data):
#   rom4k.zip, rom32k.zip  one cartridge image each, the usual ROM download
#   big.zip                about 50 MB (165 MB unpacked): 800 deflated entries in 8 folders, half random
#                          bytes (110 KB each, they do not shrink), half text (300 KB each, shrinks 20 times)
set -euo pipefail

out=${1:-data}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ROM-like: a few KB of code and data, partly repetitive like real cartridges.
rom() { # size name
    { head -c $(($1 / 2)) /dev/urandom; head -c $(($1 / 4)) /dev/zero; head -c $(($1 / 4)) /dev/urandom; } >"$work/$2"
}
rom 4096 Pitfall.bin
rom 32768 Solaris.bin
(cd "$work" && rm -f "$out/rom4k.zip" "$out/rom32k.zip" &&
    zip -q -X "$out/rom4k.zip" Pitfall.bin && zip -q -X "$out/rom32k.zip" Solaris.bin)

mkdir -p "$work/big"
for d in $(seq 1 8); do
    mkdir -p "$work/big/folder$d"
    for f in $(seq 1 50); do
        head -c 110000 /dev/urandom >"$work/big/folder$d/random$f.bin"
        seq $((f * 1000)) $((f * 1000 + 6000)) | sed 's/$/ the quick brown fox jumps over the lazy dog/' \
            >"$work/big/folder$d/text$f.txt"
    done
done
(cd "$work/big" && rm -f "$out/big.zip" && zip -q -X -r "$out/big.zip" .)
ls -l "$out"
