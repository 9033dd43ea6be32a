#!/usr/bin/env bash
# Runs quorix87 --backend=terminal in a tmux pane (a private tmux server),
# with the shipped data files in a scratch folder, and saves the screens.
#   program_tmux_check.sh PROGRAM DATADIR OUTDIR
set -u
prog="$1"
data="$2"
out="$3"
sock="quorix-program-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
trap 't kill-server 2>/dev/null' EXIT

mkdir -p "$out/run"
for f in "$data"/*; do
  case "$(basename "$f")" in README.md) ;; *) cp "$f" "$out/run/" ;; esac
done
{
  echo "trap : INT"
  echo "cd '$out/run'"
  echo "stty -g > '$out/program.before'"
  echo "'$prog' --backend=terminal"
  echo "echo \$? > '$out/program.rc'"
  echo "stty -g > '$out/program.after'"
  echo "sleep 30"
} > "$out/program.sh"
t new-session -d -s program -x 100 -y 40 "env TERM=tmux-256color LC_ALL=C.UTF-8 sh '$out/program.sh'"

wait_for_screen() {  # wait_for_screen TEXT [absent]
  for _ in $(seq 200); do
    if t capture-pane -p -t program | grep -qF "$1"; then
      [ $# -lt 2 ] && return 0
    else
      [ $# -ge 2 ] && return 0
    fi
    sleep 0.05
  done
  echo "timed out waiting for '$1' ${2:-}" >&2
  return 1
}

wait_for_screen "Hit any key to proceed" || exit 1
t capture-pane -p -t program > "$out/title.txt"
t capture-pane -p -e -t program > "$out/title.ansi"
t send-keys -t program Enter
wait_for_screen "Hit any key to proceed" absent
t capture-pane -p -t program > "$out/after-key.txt"
# However far the program has got: it ends by itself, or Ctrl+C ends it;
# either way the terminal must be restored.
for _ in $(seq 40); do [ -e "$out/program.after" ] && break; sleep 0.05; done
[ -e "$out/program.after" ] || t send-keys -t program C-c
for _ in $(seq 200); do [ -e "$out/program.after" ] && break; sleep 0.05; done
[ -e "$out/program.after" ] || { echo "the program did not end" >&2; exit 1; }
t display-message -p -t program '#{alternate_on}' > "$out/program.alternate"
exit 0
