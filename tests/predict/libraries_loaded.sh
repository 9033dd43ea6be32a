#!/usr/bin/env bash
# The batch tool links no drawing library (cairo, fontconfig, libpng and
# what they pull in) nor the network one (libcurl and its TLS and HTTP
# libraries), and loads one only for a run that needs it: a report, a
# summary or a JSON run loads none, a chart, a picture or a PDF loads cairo.
#   libraries_loaded.sh TOOL DATADIR
set -u
tool=$(realpath "${1:?usage: libraries_loaded.sh TOOL DATADIR}")
data=$(realpath "${2:?usage: libraries_loaded.sh TOOL DATADIR}")
drawing='lib(cairo|fontconfig|freetype|png16|pixman|X11|xcb)'
network='lib(curl|ssl|crypto|nghttp2|ssh2|gssapi|ldap|rtmp|psl|idn2)'
status=0

if readelf -d "$tool" | grep -E "NEEDED.*($drawing|$network)"; then
  echo "FAIL: $tool links a drawing or network library"
  status=1
fi

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
for f in "$data"/*; do
  case "$(basename "$f")" in README.md) ;; *) cp "$f" "$run/" ;; esac
done
cd "$run" || exit 1

# What the dynamic loader opened in the tool's own process (the first one
# the trace names: a sanitizer build may start a symbolizer of its own), by
# file name.
ownLoads() { awk 'NR == 1 { pid = $1 } $1 == pid' | grep -oE 'file=[^ ]+' | sort -u; }
loaded() { LD_DEBUG=files "$tool" "$@" 2>&1 >/dev/null </dev/null | ownLoads; }
request='{"home":{"lat":40,"lon":-75},"dx":{"lat":51,"lon":0},"utc_time":12}'

check() {  # check WANT(none|cairo) ARGS...
  local want=$1
  shift
  local libs
  if [ "$1" = "--json" ]; then
    libs=$(echo "$request" | LD_DEBUG=files "$tool" --json 2>&1 >/dev/null | ownLoads)
  else
    libs=$(loaded "$@")
  fi
  if ! echo "$libs" | grep -q 'file=libc\.so'; then
    echo "FAIL: $* showed no library loads (the tool did not run?)"
    status=1
    return
  fi
  if echo "$libs" | grep -qE "$network"; then
    echo "FAIL: $* loaded the network library:"
    echo "$libs" | grep -E "$network"
    status=1
  fi
  if echo "$libs" | grep -qE "$drawing"; then got=cairo; else got=none; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL: $* loaded $got drawing library, wanted $want:"
    echo "$libs"
    status=1
  fi
}

check none --lat 51 --lon 0
check none --lat 51 --lon 0 --report
check none --lat 51 --lon 0 --format json
check none --json
check cairo --lat 51 --lon 0 --report --chart chart.png
check cairo --lat 51 --lon 0 --report --format pdf --output report.pdf
check cairo --area --png area.png --step 10 --band 14

[ "$status" -eq 0 ] && echo "drawing libraries loaded only by runs that draw, the network library by none of these"
exit "$status"
