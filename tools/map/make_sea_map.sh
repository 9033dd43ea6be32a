#!/usr/bin/env bash
# Makes data/SEA-MAP.DAT the way the program itself makes it: a scratch
# working directory with the shipped data, a QUORIX.DEF for VGA and home
# 0 N 180 W, no cached map halves (so the map is rebuilt), and a headless
# run of quorix87 through the start-up chain; the run ends when the key
# script is used up at the main loop.  The program wants a sea map before
# it gets to the map, so the directory starts with an all-land grid, which
# the rebuild replaces.
#   tools/map/make_sea_map.sh BUILD_DIR [OUT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: make_sea_map.sh BUILD_DIR [OUT]}"
out="${2:-$root/data/SEA-MAP.DAT}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for f in WORLD.ALL QUORIX.ATL PREFIX.ATL; do cp "$root/data/$f" "$work/"; done
# An all-land grid: the saved-block header (FD, segment 0, offset 0,
# length 9412) and 9,412 zero bytes.
{ printf '\xfd\x00\x00\x00\x00\xc4\x24'; head -c 9412 /dev/zero; } > "$work/SEA-MAP.DAT"
cp "$work/SEA-MAP.DAT" "$work/placeholder.dat"
# Line 1 of the defaults file is the graphics mode, line 2 begins with the
# home latitude and the east-positive home longitude.
awk 'NR == 1 { printf "VGA\r\n"; next }
     NR == 2 { sub(/\r$/, ""); n = split($0, f, " "); line = " 0 -180";
               for (i = 3; i <= n; i++) line = line " " f[i];
               printf "%s\r\n", line; next }
     { print }' "$root/data/QUORIX.DEF" > "$work/QUORIX.DEF"

# Title screen: any key; options menu: Enter accepts.
printf ' {ENTER}' > "$work/keys.txt"
status=0
(cd "$work" && "$build/quorix87" --backend=headless --keys keys.txt --clock "06-21-2027 12:00:00") \
  > "$work/run.log" 2>&1 || status=$?
if [ "$(stat -c %s "$work/SEA-MAP.DAT")" -ne 9419 ] || cmp -s "$work/SEA-MAP.DAT" "$work/placeholder.dat"; then
  echo "make_sea_map: the run (status $status) wrote no SEA-MAP.DAT:" >&2
  cat "$work/run.log" >&2
  exit 1
fi
cp "$work/SEA-MAP.DAT" "$out"
echo "wrote $out"
