#!/bin/sh
# Screenshot of the main window for the README: starts the built program under
# xvfb-run with a small web document, waits until it is drawn, takes the screen
# with ImageMagick's import and cuts it down to the window.
#
#   tools/screenshot.sh [build directory] [output png]
#
# Needs xvfb (xvfb-run) and imagemagick (import, convert); only this script uses
# imagemagick, the program and its tests do not.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/screenshot.png}
wait=${VARNEL_SHOT_WAIT:-8}
build=$(cd "$build" && pwd)
case $out in /*) ;; *) out=$(pwd)/$out ;; esac

for tool in xvfb-run import convert; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "screenshot.sh: $tool is missing (apt-get install xvfb imagemagick)" >&2
        exit 2
    }
done
[ -x "$build/varnel" ] || { echo "screenshot.sh: $build/varnel is not built (make run or cmake --build)" >&2; exit 2; }

# A home of its own: the screenshot neither reads nor changes the user's settings.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/web"
cat > "$work/web/index.htm" <<'HTML'
<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<HTML>
<HEAD>
   <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">
   <TITLE>Chata pod Sněžkou</TITLE>
   <LINK REL="stylesheet" HREF="styl.css" TYPE="text/css">
</HEAD>
<BODY BGCOLOR="#FFFFFF">
   <!-- záhlaví stránky -->
   <H1>Chata pod Sněžkou</H1>
   <P>Ubytování pro <B>12 osob</B>, sauna a lyžárna.
   <A HREF="cenik.htm" TITLE="Ceník pobytů">Ceník</A> | <A HREF="mailto:chata@example.cz">Napište nám</A></P>
   <TABLE BORDER="1" CELLPADDING="4">
      <TR><TH>Termín</TH><TH>Cena za noc</TH></TR>
      <TR><TD>Zima</TD><TD>450 Kč</TD></TR>
      <TR><TD>Léto</TD><TD>350 Kč</TD></TR>
   </TABLE>
   <IMG SRC="chata.jpg" WIDTH="320" HEIGHT="200" ALT="Chata v zimě">
</BODY>
</HTML>
HTML
printf 'body { font-family: Arial, sans-serif; }\nh1 { color: #C00000; }\n' > "$work/web/styl.css"

# Web mode, so the page opens as a web document.
mkdir -p "$work/home/.config/varnel"
printf '[Application]\r\nTypeWorks=True\r\n' > "$work/home/.config/varnel/talvo.ini"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" LC_ALL=C.UTF-8 QTWEBENGINE_DISABLE_SANDBOX=1
cd "$work/web"
xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
    "$1" "$2" &
    pid=$!
    sleep "$3"
    import -window root "$4"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' shot "$build/varnel" "$work/web/index.htm" "$wait" "$work/screen.png"
# No window manager under xvfb: the window stands on a black screen; cut that away.
mkdir -p "$(dirname "$out")"
convert "$work/screen.png" -bordercolor black -border 1 -trim +repage "$out"
echo "screenshot.sh: wrote $out ($(identify -format '%wx%h' "$out"))"
