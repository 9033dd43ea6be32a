#!/usr/bin/env bash
# cmake --install into a scratch prefix puts every file where an operator's
# system expects it, and the installed programs find their data from there.
#   install_tree_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

want=(
  bin/quorix87 bin/quorix87-predict
  share/quorix87/QUORIX.DEF share/quorix87/QUORIX.ATL share/quorix87/PREFIX.ATL
  share/quorix87/WORLD.ALL share/quorix87/SEA-MAP.DAT
  share/man/man1/quorix87.1 share/man/man1/quorix87-predict.1
  share/doc/quorix87/README.md share/doc/quorix87/data-README.md share/doc/quorix87/copyright
  share/applications/quorix87.desktop
)
for size in 16 24 32 48 64 128 256; do want+=("share/icons/hicolor/${size}x${size}/apps/quorix87.png"); done
for f in "${want[@]}"; do
  [ -f "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -x "$prefix/bin/quorix87" ] && [ -x "$prefix/bin/quorix87-predict" ]
grep -q '^Exec=quorix87' "$prefix/share/applications/quorix87.desktop"
grep -q '^\.SH "DATA FOLDER"' "$prefix/share/man/man1/quorix87.1"
grep -q '^\.SH "EXIT STATUS"' "$prefix/share/man/man1/quorix87.1"
# Both pages read as man pages do: a synopsis of the usage forms, the exit
# statuses, and the examples one per line (no-fill), not run together.
for page in quorix87 quorix87-predict; do
  man="$prefix/share/man/man1/$page.1"
  for section in '^\.SH SYNOPSIS' '^\.SH "EXIT STATUS"'; do
    grep -q "$section" "$man" || { echo "$page.1: no $section"; exit 1; }
  done
  grep -A1 '^\.SH EXAMPLES' "$man" | grep -q '^\.nf' || { echo "$page.1: examples not verbatim"; exit 1; }
  if grep -qi '^usage:' "$man"; then echo "$page.1: the usage text left in the description"; exit 1; fi
done
# The program's page lists its keys, the batch tool's the --area options.
for key in F1 F5 F11; do
  grep -qx "$key" "$prefix/share/man/man1/quorix87.1" || { echo "quorix87.1: no key $key"; exit 1; }
done
for option in step projection quantity hops csv png; do
  grep -qF -- "\\fB\\-\\-$option\\fR" "$prefix/share/man/man1/quorix87-predict.1" ||
    { echo "quorix87-predict.1: no --$option"; exit 1; }
done
file "$prefix/share/icons/hicolor/48x48/apps/quorix87.png" | grep -q "48 x 48"

# Installed into ~/.local the installed data folder is the operator's own:
# installing again (an upgrade) keeps the settings file that is there, and a
# staged install (DESTDIR, as the package build does) still gets one.
shipped="$(cat "$prefix/share/quorix87/QUORIX.DEF")"
printf 'my settings\r\n' > "$prefix/share/quorix87/QUORIX.DEF"
cmake --install "$build" --prefix "$prefix" > /dev/null
[ "$(cat "$prefix/share/quorix87/QUORIX.DEF")" = $'my settings\r' ] || { echo "QUORIX.DEF replaced"; exit 1; }
printf '%s' "$shipped" > "$prefix/share/quorix87/QUORIX.DEF"
DESTDIR="$prefix/staged" cmake --install "$build" --prefix /usr > /dev/null
[ "$(cat "$prefix/staged/usr/share/quorix87/QUORIX.DEF")" = "$shipped" ] || { echo "staged QUORIX.DEF missing"; exit 1; }

# The installed tool, started in an empty folder with an empty home, seeds
# its data folder from the installed data (not from the source tree).
mkdir -p "$prefix/home" "$prefix/work"
cd "$prefix/work"
HOME="$prefix/home" XDG_DATA_HOME="" "$prefix/bin/quorix87-predict" --lat 51 --lon 0 --date 03-21 --time 12:00 \
  > out.txt 2> err.txt
grep -q "using data folder $prefix/home/.local/share/quorix87" err.txt
cmp "$prefix/home/.local/share/quorix87/QUORIX.ATL" "$prefix/share/quorix87/QUORIX.ATL"
echo "install tree: ${#want[@]} files in place"
