#!/bin/sh
# Runs fuzz targets one after another, each for SECONDS (default 600), at the lowest
# priority, with a fresh work corpus seeded from fuzz/corpus/<name>.  Logs go to
# LOGDIR (default /tmp/fuzzlogs): <target>.log is libFuzzer's output, and
# summary.txt one line per target (executions, edges, peak RSS, crashes).
#   fuzz/run_all.sh [build-fuzz] [SECONDS] [target ...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-fuzz}
seconds=${2:-600}
shift 2 2>/dev/null || shift $#
logdir=${LOGDIR:-/tmp/fuzzlogs}
mkdir -p "$logdir"
targets=${*:-"textdecode symbolreplace symbollink location anigif fileversion serverlist coloring singleinstance rsscreator"}
for t in $targets; do
    exe="$build/fuzz/fuzz_$t"
    [ -x "$exe" ] || { echo "fuzz_$t: not built" >>"$logdir/summary.txt"; continue; }
    work="$logdir/work-$t"
    rm -rf "$work"
    mkdir -p "$work" "$logdir/crashes-$t"
    dict=""
    [ -f "$here/fuzz_$t.dict" ] && dict="-dict=$here/fuzz_$t.dict"
    maxlen=8192
    [ "$t" = fileversion ] && maxlen=32768
    start=$(date -u +%H:%M:%S)
    nice -n 19 "$exe" -max_total_time="$seconds" -detect_leaks=0 -max_len=$maxlen -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 $dict -artifact_prefix="$logdir/crashes-$t/" "$work" "$here/corpus/$t" \
        >"$logdir/$t.log" 2>&1
    rc=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logdir/$t.log" | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]*' "$logdir/$t.log" | tail -1 | grep -o '[0-9]*')
    rss=$(grep -o 'stat::peak_rss_mb: *[0-9]*' "$logdir/$t.log" | grep -o '[0-9]*$')
    crashes=$(ls "$logdir/crashes-$t" | wc -l)
    echo "fuzz_$t start=$start seconds=$seconds rc=$rc runs=${runs:-?} edges=${cov:-?} peak_rss_mb=${rss:-?} artifacts=$crashes" >>"$logdir/summary.txt"
done
