#!/usr/bin/env bash
# Checks a built package as an operator would meet it: installed (dpkg -i
# when run as root, else unpacked into a scratch root with dpkg-deb -x),
# then started with a fresh empty HOME in an empty folder: the batch tool
# predicts and the program reaches the map, both from the data folder they
# make for themselves.
#   scripts/package_check.sh PACKAGE.deb
set -euo pipefail
deb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
scratch="$(mktemp -d)"
installed=""
cleanup() {
  [ -n "$installed" ] && dpkg -r quorix87 >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ] && dpkg -i "$deb" >/dev/null 2>&1; then
  installed=yes
  bin=/usr/bin
  echo "package: installed with dpkg -i"
else
  dpkg-deb -x "$deb" "$scratch/root"
  bin="$scratch/root/usr/bin"
  echo "package: unpacked into a scratch root"
fi
prefix="$(cd "$bin/.." && pwd)"
for f in share/quorix87/QUORIX.ATL share/quorix87/PREFIX.ATL share/quorix87/WORLD.ALL share/quorix87/SEA-MAP.DAT \
         share/quorix87/QUORIX.DEF share/man/man1/quorix87.1 share/man/man1/quorix87-predict.1 \
         share/applications/quorix87.desktop share/icons/hicolor/48x48/apps/quorix87.png \
         share/doc/quorix87/README.md share/doc/quorix87/copyright; do
  [ -f "$prefix/$f" ] || { echo "package: $f is missing" >&2; exit 1; }
done

mkdir -p "$scratch/home" "$scratch/work"
cd "$scratch/work"
export HOME="$scratch/home"
unset XDG_DATA_HOME
"$bin/quorix87-predict" --version
"$bin/quorix87-predict" --prefix G4ABC --date 03-21 --time 12:00 > predict.txt 2> predict.err
grep -q "using data folder $HOME/.local/share/quorix87" predict.err
grep -q "Fmuf" predict.txt
printf 'x{WAIT 2}x{WAIT 5}{SHOT map}{F9}' > keys.txt
"$bin/quorix87" --backend=headless --keys keys.txt --shots shots --clock "03-21-2026 12:00:00" 2> program.err
grep -q "F1Pfx" shots/map.txt
[ -f "$HOME/.local/share/quorix87/QUORIX.DEF" ]
[ -z "$(ls -A "$scratch/work" | grep -v -e predict -e keys.txt -e shots -e program.err)" ]
echo "package: the batch tool predicts and the program reaches the map from an empty folder"
