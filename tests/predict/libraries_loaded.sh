#!/usr/bin/env bash
# The batch tool links no drawing library (cairo, fontconfig, libpng and
# what they pull in), nor the network one (libcurl and its TLS and HTTP
# libraries), nor simdjson, and loads one only for a run that needs it: a
# report, a summary or a one-line JSON answer loads none, a chart, a picture
# or a PDF loads cairo, a --json run simdjson.  A tool that carries its own
# C++ runtime (RUNTIME "own", every build but the sanitizers') links and
# loads no shared one either, unless simdjson brings it.
#   libraries_loaded.sh TOOL DATADIR RUNTIME(own|shared)
set -u
tool=$(realpath "${1:?usage: libraries_loaded.sh TOOL DATADIR RUNTIME}")
data=$(realpath "${2:?usage: libraries_loaded.sh TOOL DATADIR RUNTIME}")
runtime=${3:?usage: libraries_loaded.sh TOOL DATADIR RUNTIME}
drawing='lib(cairo|fontconfig|freetype|png16|pixman|X11|xcb)'
network='lib(curl|ssl|crypto|nghttp2|ssh2|gssapi|ldap|rtmp|psl|idn2)'
json='lib(simdjson|fmt)\.'
cxx='lib(stdc\+\+|gcc_s)\.'
status=0

linkedNever="$drawing|$network|$json"
[ "$runtime" = own ] && linkedNever="$linkedNever|$cxx"
if readelf -d "$tool" | grep -E "NEEDED.*($linkedNever)"; then
  echo "FAIL: $tool links one of the libraries above"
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

# Whether the loads name a library of the group, as yes or no.
has() { if echo "$1" | grep -qE "$2"; then echo yes; else echo no; fi; }

expect() {  # expect WHAT GOT WANT LIBS ARGS...
  local what=$1 got=$2 want=$3 libs=$4
  shift 4
  if [ "$got" != "$want" ]; then
    echo "FAIL: $* loaded $what: $got, wanted $want:"
    echo "$libs"
    status=1
  fi
}

check() {  # check DRAWING(yes|no) JSON(yes|no) ARGS...
  local wantDrawing=$1 wantJson=$2
  shift 2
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
  expect "the network library" "$(has "$libs" "$network")" no "$libs" "$@"
  expect "a drawing library" "$(has "$libs" "$drawing")" "$wantDrawing" "$libs" "$@"
  expect "simdjson" "$(has "$libs" "$json")" "$wantJson" "$libs" "$@"
  # simdjson needs the shared C++ runtime; nothing else does.
  [ "$runtime" = own ] && expect "the shared C++ runtime" "$(has "$libs" "$cxx")" "$wantJson" "$libs" "$@"
}

check no no --lat 51 --lon 0
check no no --lat 51 --lon 0 --report
check no no --lat 51 --lon 0 --format json
check no yes --json
check yes no --lat 51 --lon 0 --report --chart chart.png
check yes no --lat 51 --lon 0 --report --format pdf --output report.pdf
check yes no --area --png area.png --step 10 --band 14

[ "$status" -eq 0 ] &&
  echo "drawing libraries loaded only by runs that draw, simdjson only by --json, the network library by none of these"
exit "$status"
