#!/usr/bin/env bash
# Runs inside a virtual X server: starts the window check program, types at
# it with xdotool and takes screenshots (PPM) of its window into OUTDIR.
#   window_xvfb_check.sh CHECK_PROGRAM OUTDIR
set -u
prog="$1"
out="$2"
unset SDL_VIDEODRIVER
# Under the sanitizers: the X11, GL and D-Bus libraries SDL loads keep a few
# allocations to the end, in libraries already unloaded, which no suppression
# can name.  Our own code is leak-checked by the in-process window tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

wait_for_line() {  # wait_for_line TEXT: until the check program has logged it
  for _ in $(seq 200); do
    grep -qx "$1" "$out/keys.log" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "timed out waiting for '$1'" >&2
  return 1
}

timeout 60 "$prog" --log "$out/keys.log" --software &
pid=$!
wait_for_line READY || exit 1
wid="$(timeout 10 xdotool search --sync --onlyvisible --name '^QUORIX87 check$' | head -n 1)"
[ -n "$wid" ] || { echo "no window" >&2; exit 1; }
sleep 0.5
import -depth 8 -window "$wid" "$out/bands.ppm"

xdotool windowfocus --sync "$wid"
xdotool type --delay 40 'W1a'
xdotool key --delay 40 F1 F3 F10 Return BackSpace F2
wait_for_line "EXT 60" || exit 1
sleep 0.4
import -depth 8 -window "$wid" "$out/red.ppm"

xdotool windowmove --sync "$wid" 0 0
xdotool windowsize --sync "$wid" 1300 1000
sleep 0.6
import -depth 8 -window "$wid" "$out/big.ppm"

xdotool key F4
wait_for_line "EXT 62" || exit 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  import -depth 8 -window "$wid" "$out/blink$i.ppm"
  sleep 0.09
done

xdotool key Escape
wait "$pid"
echo "exit $?" >> "$out/keys.log"
