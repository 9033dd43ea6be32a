#!/usr/bin/env bash
# The map screenshots of the README: a headless run of quorix87 with the
# shipped data (home as in the shipped QUORIX.DEF) on a fixed clock, a DX
# position typed in (F3), the short path, then F6 and the long path.
#   tools/map/make_screenshots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: make_screenshots.sh BUILD_DIR [OUT_DIR]}"
out="${2:-$root/docs/images}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for f in WORLD.ALL QUORIX.ATL PREFIX.ATL QUORIX.DEF SEA-MAP.DAT; do cp "$root/data/$f" "$work/"; done
mkdir -p "$out"
(cd "$work" && "$build/quorix87" --backend=headless --keys "$root/tools/map/screenshots.keys" \
   --shots "$work/shots" --clock "06-21-2027 14:30:00")
cp "$work/shots/map-short-path.png" "$work/shots/map-long-path.png" "$out/"
echo "wrote $out/map-short-path.png $out/map-long-path.png"
