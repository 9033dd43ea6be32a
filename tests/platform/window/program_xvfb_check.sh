#!/usr/bin/env bash
# Runs inside a virtual X server: quorix87 --backend=window with the shipped
# data in a scratch folder, through title, options menu and the map screen
# to F9.  Screenshots (PPM) of its window go into OUTDIR.
#   program_xvfb_check.sh PROGRAM DATADIR OUTDIR
set -u
prog="$1"
data="$2"
out="$3"
unset SDL_VIDEODRIVER
# The X11, GL and D-Bus libraries keep a few allocations to the end (see
# window_xvfb_check.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

. "$(dirname "$0")/../program_data.sh"
program_run_folder "$data" "$out/run"
cd "$out/run"
timeout 120 "$prog" --backend=window > "$out/program.out" 2>&1 &
pid=$!
wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^QUORIX87$' | head -n 1)"
[ -n "$wid" ] || { echo "no window" >&2; kill "$pid"; exit 1; }

# Yellow (FFFF55) pixels in window rows [top, bottom) of a 1280 x 960 shot.
yellow_in_rows() {
  local shot="$1" top="$2" bottom="$3" header
  header=$(($(stat -c %s "$shot") - 1280 * 960 * 3))
  tail -c +$((header + top * 1280 * 3 + 1)) "$shot" | head -c $(((bottom - top) * 1280 * 3)) |
    od -An -tx1 -v -w3 | grep -c ' ff ff 55'
}

# shot_when NAME TOP BOTTOM MIN: screenshots until the rows hold MIN yellow pixels.
shot_when() {
  for _ in $(seq 120); do
    import -depth 8 -window "$wid" "$out/$1.ppm"
    [ "$(yellow_in_rows "$out/$1.ppm" "$2" "$3")" -ge "$4" ] && return 0
    sleep 0.25
  done
  echo "the screen '$1' did not come" >&2
  return 1
}

# The title (text rows 2..7), then the options menu, then the map screen with
# the function-key bar on text row 30 (window rows 928..959 at two steps).
shot_when title 38 269 2000 || { kill "$pid"; exit 1; }
xdotool windowfocus --sync "$wid"
xdotool key Return
sleep 0.5
xdotool key Return
shot_when map 928 960 1000 || { kill "$pid"; exit 1; }
sleep 0.5
import -depth 8 -window "$wid" "$out/map.ppm"
xdotool key F9
wait "$pid"
echo "$?" > "$out/program.rc"
exit 0
