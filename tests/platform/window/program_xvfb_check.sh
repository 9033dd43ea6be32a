#!/usr/bin/env bash
# Runs inside a virtual X server: quorix87 --backend=window with the shipped
# data in a scratch folder; screenshots (PPM) of its window into OUTDIR.
#   program_xvfb_check.sh PROGRAM DATADIR OUTDIR
set -u
prog="$1"
data="$2"
out="$3"
unset SDL_VIDEODRIVER
# The X11, GL and D-Bus libraries keep a few allocations to the end (see
# window_xvfb_check.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

mkdir -p "$out/run"
for f in "$data"/*; do
  case "$(basename "$f")" in README.md) ;; *) cp "$f" "$out/run/" ;; esac
done
cd "$out/run"
timeout 60 "$prog" --backend=window > "$out/program.out" 2>&1 &
pid=$!
wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^QUORIX87$' | head -n 1)"
[ -n "$wid" ] || { echo "no window" >&2; kill "$pid"; exit 1; }
sleep 1
import -depth 8 -window "$wid" "$out/title.ppm"
xdotool windowfocus --sync "$wid"
xdotool key Return
sleep 1
if xdotool getwindowname "$wid" > /dev/null 2>&1; then
  import -depth 8 -window "$wid" "$out/after-key.ppm"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
