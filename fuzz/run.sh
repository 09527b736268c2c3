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

# The targets run side by side for the same wall time: the whole run takes `seconds` however
# many targets there are. On two cores three targets share them, each with fewer executions.
fuzz_one() {
    local target=$1 binary="$build/fuzz/$1" name=${1%_fuzz}
    local log="$build/findings/$target.log"
    mkdir -p "$build/corpus/$name"
    if ! "$binary" -max_total_time="$seconds" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "${extra[@]}" \
        "$build/corpus/$name" "$here/corpus/$name" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz: $target FOUND A PROBLEM (input saved under $build/findings/)"
        touch "$build/findings/$target.failed"
        return 1
    fi
    echo "fuzz: $target: $(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1)"
}

extra=("$@")
mkdir -p "$build/findings"
rm -f "$build"/findings/*.failed
for target in profile_fuzz unzip_fuzz softwarelist_fuzz; do
    if [ ! -x "$build/fuzz/$target" ]; then
        echo "fuzz: $target not built, skipped"
        continue
    fi
    echo "fuzz: $target for ${seconds}s"
    fuzz_one "$target" &
done
wait || true
if compgen -G "$build/findings/*.failed" > /dev/null; then
    exit 1
fi
