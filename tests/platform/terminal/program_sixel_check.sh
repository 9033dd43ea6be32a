#!/usr/bin/env bash
# Runs quorix87 --backend=terminal in an xterm that emulates a VT340 (it
# answers that it has sixel graphics) under a virtual X server, font 10 x 20
# and no inner border, 80 x 30 (the VGA mode's own size), until the map screen; a screenshot (PPM) of the xterm
# then, and the same screen headless at that moment.
#   program_sixel_check.sh PROGRAM DATADIR OUTDIR [COLSxROWS]
set -u
prog="$1"
data="$2"
out="$3"
geometry="${4:-80x30}"
. "$(dirname "$0")/../program_data.sh"
program_run_folder "$data" "$out/run"
program_run_folder "$data" "$out/headless"
xterm -ti vt340 -fn 10x20 -b 0 -geometry "$geometry" -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -T QUORIX87-MAP -e sh -c "cd '$out/run' && env LC_ALL=C.UTF-8 '$prog' --backend=terminal; echo \$? > '$out/program.rc'" &
xpid=$!
wid=""
for _ in $(seq 100); do wid="$(xdotool search --name '^QUORIX87-MAP$' 2>/dev/null | head -n 1)"; [ -n "$wid" ] && break; sleep 0.1; done
[ -n "$wid" ] || { echo "no xterm window" >&2; kill "$xpid"; exit 1; }
xdotool windowfocus --sync "$wid"
# The title waits for a key, the options menu for Enter; then the map.
sleep 2
xdotool key Return
sleep 1
xdotool key Return
# The map is drawn when the window shows the same picture twice running: a
# fixed wait fell short on a busy machine.
sleep 2
import -depth 8 -window "$wid" "$out/xterm.ppm"
for _ in $(seq 20); do
  sleep 0.5
  date '+%m-%d-%Y %H:%M:%S' > "$out/map.clock"
  import -depth 8 -window "$wid" "$out/xterm-again.ppm"
  cmp -s "$out/xterm.ppm" "$out/xterm-again.ppm" && break
  mv "$out/xterm-again.ppm" "$out/xterm.ppm"
done
rm -f "$out/xterm-again.ppm"
xdotool key F9
wait "$xpid"
printf '{ENTER}{ENTER}{SHOT map}{F9}' > "$out/headless/keys.txt"
(cd "$out/headless" && "$prog" --backend=headless --keys keys.txt --shots "$out" --clock "$(cat "$out/map.clock")")
convert "$out/map.png" -depth 8 "$out/map.ppm"
exit 0
