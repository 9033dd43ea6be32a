#!/usr/bin/env bash
# Draws the desktop icons from the program's own map screen: a headless run
# with the shipped data reaches the VGA map (home 40 N 105.3 W, the terminator
# of a December afternoon), and the square of the map around the home
# station is scaled to each icon size with ImageMagick.
#   tools/icons/make_icons.sh BUILD_DIR [OUT_DIR]   (default OUT_DIR: packaging/icons)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:?usage: make_icons.sh BUILD_DIR [OUT_DIR]}" && pwd)"
out="${2:-$root/packaging/icons}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

for f in QUORIX.DEF QUORIX.ATL PREFIX.ATL WORLD.ALL SEA-MAP.DAT; do cp "$root/data/$f" "$scratch/"; done
printf 'x{WAIT 2}x{WAIT 5}{SHOT map}{F9}' > "$scratch/keys.txt"
(cd "$scratch" && "$build/quorix87" --backend=headless --keys keys.txt --shots . --clock "12-21-2026 14:00:00")

# The map viewport of the VGA screen spans x 200-600, y 78-460; the home
# meridian is its centre line.
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$out/hicolor/${size}x${size}/apps"
  convert "$scratch/map.png" -crop 300x300+250+110 +repage -filter Lanczos -resize "${size}x${size}" \
    -strip -define png:exclude-chunks=date,time "$out/hicolor/${size}x${size}/apps/quorix87.png"
done
echo "icons written to $out/hicolor"
