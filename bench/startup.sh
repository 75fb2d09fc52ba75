#!/usr/bin/env bash
# Start-up and opening figures of the program, run under Xvfb:
#   launch -> main window visible, resident memory after start-up,
#   launch -> a file shown (title carries its name), launch -> the program idle
#   again (its CPU time stands still for 0.3 s: the file is laid out and the
#   window answers), memory after it; for a 20 MB HTML file in a text window and
#   in a web window, a 1.15 MB file that is one line (minified script), 1 MB of
#   0xFF bytes and 1 MB of text with a NUL every ten bytes.
# Geany is measured beside it when it is installed (it is no dependency).
#   usage: xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup.sh [build dir] [runs]
# Each figure is the median of [runs] (default 3) interleaved runs.
set -u
BUILD=${1:-build}
RUNS=${2:-3}
PROG=$(readlink -f "$BUILD/varnel")
command -v xdotool >/dev/null || { echo "needs xdotool"; exit 1; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export HOME=$TMP/home XDG_CONFIG_HOME=$TMP/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

python3 - "$TMP" <<'PY'
import sys, os
d = sys.argv[1]
line = b'<P CLASS="text">Prilis zlutoucky kun upel dabelske ody <B>a sel</B> pres reku.</P>\r\n'
open(os.path.join(d, 'big.htm'), 'wb').write(line * (20 * 1024 * 1024 // len(line)))
js = b'var a=function(b){return b+1};'
open(os.path.join(d, 'oneline.js'), 'wb').write((js * (1150000 // len(js) + 1))[:1150000])
open(os.path.join(d, 'ff.bin'), 'wb').write(b'\xff' * (1 << 20))
open(os.path.join(d, 'nul.bin'), 'wb').write((b'abcdefghi\0' * (1 << 17))[:1 << 20])
PY

now_ms() { date +%s%3N; }
rss_mb() { awk '/VmRSS/ {printf "%.0f", $2/1024}' /proc/$1/status 2>/dev/null; }
cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat 2>/dev/null; }

# waits for a visible window at least 600 pixels wide (the main window, not a
# splash) whose title matches; prints the ms since $2
wait_window() {
    local pattern=$1 start=$2 deadline=$(( $(now_ms) + 120000 )) w
    while [ "$(now_ms)" -lt "$deadline" ]; do
        for w in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
            if [ "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')" -ge 600 ] 2>/dev/null; then
                echo $(( $(now_ms) - start )); return 0
            fi
        done
        # not faster: every probe is a new connection, and Xvfb refuses
        # connections when they come too fast ("could not connect to display")
        sleep 0.05
    done
    echo "timeout"; return 1
}

# waits until the process used no CPU for 0.3 s; prints the ms since $2 at which
# that quiet time began
wait_idle() {
    local pid=$1 start=$2 deadline=$(( $(now_ms) + 300000 )) last now quiet=0 since
    last=$(cpu_ticks "$pid"); since=$(now_ms)
    while [ "$(now_ms)" -lt "$deadline" ]; do
        sleep 0.1
        now=$(cpu_ticks "$pid") || { echo "gone"; return 1; }
        [ -z "$now" ] && { echo "gone"; return 1; }
        if [ "$now" = "$last" ]; then
            quiet=$((quiet + 1))
            [ $quiet -ge 3 ] && { echo $(( since - start )); return 0; }
        else
            quiet=0; last=$now; since=$(now_ms)
        fi
    done
    echo "timeout"; return 1
}

median() { sort -n | awk '{a[NR]=$1} END {if (NR==0) print "-"; else print a[int((NR+1)/2)]}'; }

declare -A FIG
# one run: name, title pattern of the file's window, file ('' = start-up only), command...
once() {
    local key=$1 title=$2 file=$3; shift 3
    local start pid shown idle rss
    start=$(now_ms)
    if [ -n "$file" ]; then "$@" "$file" >"$TMP/$key.log" 2>&1 & pid=$!
    else "$@" >"$TMP/$key.log" 2>&1 & pid=$!; fi
    shown=$(wait_window "$title" "$start")
    idle=$(wait_idle "$pid" "$start")
    rss=$(rss_mb $pid)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    [ "$shown" = timeout ] && { echo "== $key did not show its window:" >&2; tail -5 "$TMP/$key.log" >&2; }
    FIG[$key.shown]+="$shown "; FIG[$key.idle]+="$idle "; FIG[$key.rss]+="$rss "
}

varnel_mode() {   # 0 text, 1 web
    mkdir -p "$XDG_CONFIG_HOME/varnel"
    printf '[Application]\r\nTypeWorks=%s\r\n' "$1" > "$XDG_CONFIG_HOME/varnel/talvo.ini"
}

CASES="start big.htm oneline.js ff.bin nul.bin"
for r in $(seq 1 "$RUNS"); do
    for c in $CASES; do
        file=""; title="Varnel Text Editor"
        [ "$c" != start ] && { file="$TMP/$c"; title="$c"; }
        varnel_mode 0; once "varnel-text.$c" "$title" "$file" "$PROG"
        [ "$c" = big.htm ] && { varnel_mode 1; once "varnel-web.$c" "$title" "$file" "$PROG"; }
        if command -v geany >/dev/null; then
            gt="Geany"; [ "$c" != start ] && gt="$c"
            once "geany.$c" "$gt" "$file" geany -i -c "$TMP/geany"
        fi
    done
done

printf "%-22s %-12s %10s %10s %8s\n" program file "titled ms" "idle ms" "RSS MB"
for who in varnel-text varnel-web geany; do
    for c in $CASES; do
        k="$who.$c"
        [ -z "${FIG[$k.shown]:-}" ] && continue
        printf "%-22s %-12s %10s %10s %8s   (runs: %s| %s)\n" "$who" "$c" \
            "$(echo ${FIG[$k.shown]} | tr ' ' '\n' | median)" "$(echo ${FIG[$k.idle]} | tr ' ' '\n' | median)" \
            "$(echo ${FIG[$k.rss]} | tr ' ' '\n' | median)" "${FIG[$k.shown]}" "${FIG[$k.idle]}"
    done
done
