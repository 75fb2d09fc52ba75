#!/usr/bin/env bash
# Start-up and opening figures of the program, run under Xvfb:
#   launch -> main window visible, resident memory after start-up,
#   launch -> a 20 MB HTML file shown (title carries its name), memory after it,
# Geany is measured beside it when it is installed (it is no dependency).
#   usage: xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup.sh [build dir]
set -u
BUILD=${1:-build}
PROG=$(readlink -f "$BUILD/varnel")
command -v xdotool >/dev/null || { echo "needs xdotool"; exit 1; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export HOME=$TMP/home XDG_CONFIG_HOME=$TMP/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

python3 - "$TMP/big.htm" <<'PY'
import sys
line = b'<P CLASS="text">Prilis zlutoucky kun upel dabelske ody <B>a sel</B> pres reku.</P>\r\n'
with open(sys.argv[1], 'wb') as f:
    f.write(line * (20 * 1024 * 1024 // len(line)))
PY

now_ms() { date +%s%3N; }
rss_mb() { awk '/VmRSS/ {printf "%.0f", $2/1024}' /proc/$1/status 2>/dev/null; }

# waits for a visible window at least 600 pixels wide (the main window, not a
# splash) whose title matches; prints the ms since $2
wait_window() {
    local pattern=$1 start=$2 deadline=$(( $(now_ms) + 60000 )) w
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

run() {
    local name=$1 title=$2; shift 2
    local start pid shown rss1 opened rss2
    start=$(now_ms); "$@" >"$TMP/$name.log" 2>&1 & pid=$!
    shown=$(wait_window "$title" "$start"); sleep 2; rss1=$(rss_mb $pid)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    start=$(now_ms); "$@" "$TMP/big.htm" >"$TMP/$name-file.log" 2>&1 & pid=$!
    opened=$(wait_window "big.htm" "$start"); sleep 3; rss2=$(rss_mb $pid)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    [ "$opened" = timeout ] && { echo "== $name did not show the file:" >&2; tail -20 "$TMP/$name-file.log" >&2; }
    printf "%-8s window %6s ms  RSS %4s MB | 20 MB file titled %6s ms  RSS %4s MB\n" "$name" "$shown" "$rss1" "$opened" "$rss2"
}

run varnel "Varnel Text Editor" "$PROG"
if command -v geany >/dev/null; then
    run geany "Geany" geany -i -c "$TMP/geany"
fi
