#!/bin/sh
# Prepares a program's --help for help2man, which reads it in the GNU layout:
# a usage text of several lines becomes one "Usage:" line per form (continued
# lines joined, further forms as "or:"), and the "Examples:" block at the end
# of the help is taken out and handed over as a verbatim EXAMPLES section,
# since help2man would run its lines together into one paragraph.
#   man_source.sh PROGRAM H2M OUTDIR
# writes OUTDIR/NAME (a stand-in that answers --help with the prepared text
# and passes anything else to PROGRAM) and OUTDIR/NAME.h2m (H2M plus the
# examples), for help2man --include=OUTDIR/NAME.h2m OUTDIR/NAME.
set -eu
program="$1"
h2m="$2"
out="$3"
name="$(basename "$program")"
mkdir -p "$out"

"$program" --help > "$out/$name.help-raw"
awk -v examples="$out/$name.examples" '
  function flush() { if (form != "") { print (nforms++ == 0 ? "Usage: " : "  or: ") form; form = "" } }
  state == 0 && /^usage: / {
    state = 1; sub(/^usage: +/, ""); split($0, w, " "); prog = w[1]; form = $0; next
  }
  state == 1 {
    if ($0 ~ /^[ \t]*$/) { flush(); state = 2; print; next }
    line = $0; sub(/^[ \t]+/, "", line)
    if (index(line, prog " ") == 1 || line == prog) { flush(); form = line } else form = form " " line
    next
  }
  /^Examples:[ \t]*$/ { state = 3; next }
  state == 3 { print > examples; next }
  { print }
  END { if (state == 1) flush() }
' "$out/$name.help-raw" > "$out/$name.help"

{
  cat "$h2m"
  if [ -s "$out/$name.examples" ]; then
    printf '\n[EXAMPLES]\n.nf\n'
    # Verbatim lines: backslashes and hyphens escaped, a leading dot or quote
    # kept from being read as a request.
    sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/" "$out/$name.examples"
    printf '.fi\n'
  fi
} > "$out/$name.h2m"

cat > "$out/$name" <<EOF
#!/bin/sh
if [ "\${1-}" = "--help" ]; then exec cat '$out/$name.help'; fi
exec '$program' "\$@"
EOF
chmod +x "$out/$name"
