#!/usr/bin/env bash
# Runs inside a virtual X server: the terminal check program in an xterm
# that emulates a VT340 (which answers that it has sixel graphics); a
# screenshot (PPM) of the xterm into OUTDIR.
#   sixel_xterm_check.sh PROGRAM OUTDIR
set -u
prog="$1"
out="$2"
xterm -ti vt340 -geometry 100x40 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -T QUORIX87-SIXEL -e sh -c "env LC_ALL=C.UTF-8 '$prog' --log '$out/sixel.log'; echo \$? > '$out/sixel.rc'" &
xpid=$!
for _ in $(seq 200); do grep -qx READY "$out/sixel.log" 2>/dev/null && break; sleep 0.05; done
grep -qx READY "$out/sixel.log" 2>/dev/null || { echo "the program did not start" >&2; kill "$xpid"; exit 1; }
sleep 1
wid="$(xdotool search --name '^QUORIX87-SIXEL$' | head -n 1)"
import -depth 8 -window "$wid" "$out/sixel.ppm"
xdotool windowfocus --sync "$wid"
xdotool key Escape
wait "$xpid"
exit 0
