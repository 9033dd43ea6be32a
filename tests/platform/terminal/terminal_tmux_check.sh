#!/usr/bin/env bash
# Drives a program in tmux panes (a private tmux server) and saves what the
# panes show.  Each case runs
#   stty -g > NAME.before; PROGRAM ARGS; echo $? > NAME.rc; stty -g > NAME.after
# in a fresh pane of COLSxROWS, so the terminal modes before and after can be
# compared.
#   terminal_tmux_check.sh PROGRAM OUTDIR
set -u
prog="$1"
out="$2"
sock="quorix-test-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
trap 't kill-server 2>/dev/null' EXIT

start() {  # start NAME COLS ROWS [program arguments]
  local name="$1" cols="$2" rows="$3"
  shift 3
  {
    echo "trap : INT"
    echo "stty -g > '$out/$name.before'"
    echo "'$prog' --log '$out/$name.log' $*"
    echo "echo \$? > '$out/$name.rc'"
    echo "stty -g > '$out/$name.after'"
    echo "sleep 30"
  } > "$out/$name.sh"
  t new-session -d -s "$name" -x "$cols" -y "$rows" "env TERM=${term:-tmux-256color} LC_ALL=C.UTF-8 sh '$out/$name.sh'"
}

wait_for() {  # wait_for FILE [LINE]: until FILE exists (and holds LINE)
  for _ in $(seq 200); do
    if [ -e "$1" ] && { [ $# -lt 2 ] || grep -qx "$2" "$1"; }; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for $*" >&2
  return 1
}

capture() {  # capture NAME SUFFIX: the pane as text and with colours
  sleep 0.3
  t capture-pane -p -J -t "$1" > "$out/$1.$2.txt"
  t capture-pane -p -e -t "$1" > "$out/$1.$2.ansi"
}

# Keys, screen and leaving by Escape.
start keys 100 40
wait_for "$out/keys.log" READY && capture keys start
t send-keys -t keys F3
t send-keys -t keys -l 'W1é'
t send-keys -t keys Enter BSpace F10
wait_for "$out/keys.log" "EXT 68" && capture keys typed
# Shrunk below 80 x 25 a notice; enlarged again the screen comes back.
t resize-window -t keys -x 70 -y 20
capture keys shrunk
t resize-window -t keys -x 100 -y 40
capture keys regrown
t send-keys -t keys Escape
wait_for "$out/keys.after"
t display-message -p -t keys '#{alternate_on}' > "$out/keys.alternate"

# A terminal of eight colours and 64 colour pairs.
term=screen start eight 100 40
wait_for "$out/eight.log" READY && capture eight start
t send-keys -t eight Escape
wait_for "$out/eight.after"

# Too small for the text screen, and too small for a 30-row mode.
start small 70 20
wait_for "$out/small.after" && capture small end
start rows 100 25 --mode 12
wait_for "$out/rows.after" && capture rows end

# The other ways out: exit(), abort, Ctrl+C.
for way in exit:q abort:x interrupt:C-c; do
  name="${way%%:*}"
  key="${way#*:}"
  start "$name" 100 40
  wait_for "$out/$name.log" READY
  t send-keys -t "$name" "$key"
  wait_for "$out/$name.after"
  t display-message -p -t "$name" '#{alternate_on}' > "$out/$name.alternate"
done
exit 0
