#!/usr/bin/env bash
# Runs every fuzz target built in a KELPA_FUZZ build folder for a while.
#
#   fuzz/run.sh <build folder> <seconds per target> [extra libFuzzer options...]
#
# The seed corpus in fuzz/corpus/<target> is only read; new inputs go to
# <build folder>/corpus/<target>, findings to <build folder>/findings/. A finding fails the run.
set -euo pipefail
build=$(realpath "$1")
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
# The targets write files at every run; memory is much quicker than a disk that syncs.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

status=0
for target in profile_fuzz unzip_fuzz softwarelist_fuzz; do
    binary="$build/fuzz/$target"
    name=${target%_fuzz}
    if [ ! -x "$binary" ]; then
        echo "fuzz: $target not built, skipped"
        continue
    fi
    mkdir -p "$build/corpus/$name" "$build/findings"
    echo "fuzz: $target for ${seconds}s"
    log="$build/findings/$target.log"
    if ! "$binary" -max_total_time="$seconds" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$@" \
        "$build/corpus/$name" "$here/corpus/$name" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz: $target FOUND A PROBLEM (input saved under $build/findings/)"
        status=1
    else
        grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$log" | tail -n 2
    fi
done
exit $status
