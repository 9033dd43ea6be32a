#!/usr/bin/env bash
# Runs quorix87 --backend=terminal in a tmux pane (a private tmux server),
# with the shipped data files in a scratch folder, through a whole session:
# title, options menu accepted, F3 with a typed position, F9.  Saves the
# screens on the way; on a step that does not come, the screen as it was.
#   program_tmux_check.sh PROGRAM DATADIR OUTDIR [small|printer|map]
# With "small" the pane is 80 x 25: VGA (30 rows) is refused with the video
# error screen, EGA is chosen through the menu, and the map comes up.
# With "printer" printing goes into a command that fails: its message must
# not appear on the program's screen, and must be there once it has ended.
# With "map" the pane is 80 x 30 (the VGA mode's own size): the map screen
# is captured with its colours (map.ansi), and the clock of that moment
# kept (map.clock).  With "wide" the pane is 160 x 50 and the map screen is
# captured the same way (the picture grown into the larger terminal).
set -u
prog="$1"
data="$2"
out="$3"
size="${4:-}"
sock="quorix-program-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
trap 't kill-server 2>/dev/null' EXIT

. "$(dirname "$0")/../program_data.sh"
program_run_folder "$data" "$out/run"
{
  echo "trap : INT"
  echo "cd '$out/run'"
  echo "stty -g > '$out/program.before'"
  if [ "$size" = printer ]; then
    echo "'$prog' --backend=terminal --printer '|false'"
  else
    echo "'$prog' --backend=terminal"
  fi
  echo "echo \$? > '$out/program.rc'"
  echo "stty -g > '$out/program.after'"
  echo "sleep 30"
} > "$out/program.sh"
case "$size" in small) width=80 height=25 ;; map) width=80 height=30 ;; wide) width=160 height=50 ;; *) width=100 height=40 ;; esac
t new-session -d -s program -x "$width" -y "$height" "env TERM=tmux-256color LC_ALL=C.UTF-8 sh '$out/program.sh'"

wait_for_screen() {  # wait_for_screen TEXT [absent]
  for _ in $(seq 300); do
    if t capture-pane -p -t program | grep -qF -- "$1"; then
      [ $# -lt 2 ] && return 0
    else
      [ $# -ge 2 ] && return 0
    fi
    sleep 0.05
  done
  echo "timed out waiting for '$1' ${2:-}" >&2
  t capture-pane -p -t program > "$out/stuck.txt"
  return 1
}

step() {  # step TEXT KEYS...: wait for TEXT on the screen, then send the keys
  local text="$1"
  shift
  wait_for_screen "$text" || return 1
  [ $# -gt 0 ] && t send-keys -t program "$@"
  return 0
}

session() {
  step "Hit any key to proceed" || return 1
  t capture-pane -p -t program > "$out/title.txt"
  t capture-pane -p -e -t program > "$out/title.ansi"
  # The pane's terminal modes while the program runs; then Ctrl+S as the
  # title's key: a key like any other, which must not stop the output.
  stty -a -F "$(t display-message -p -t program '#{pane_tty}')" > "$out/program.during"
  t send-keys -t program C-s
  step "Enter (1-8) to change" Enter || return 1
  step "F9Quit" F3 || return 1
  step "Enter DX Lat" -l "51.5" || return 1
  t send-keys -t program Enter
  step "Enter DX Lon" -l "0.1" || return 1
  t send-keys -t program Enter
  wait_for_screen "Predicting Short Path" || return 1
  sleep 0.5
  t capture-pane -p -t program > "$out/prediction.txt"
  t capture-pane -p -e -t program > "$out/prediction.ansi"
  t send-keys -t program F9
}
small_session() {
  step "Hit any key to proceed" Enter || return 1
  step "Enter (1-8) to change" Enter || return 1
  step "Video Screen Selection Error" || return 1
  t capture-pane -p -t program > "$out/refused.txt"
  t send-keys -t program Enter
  step "Enter (1-8) to change" 6 || return 1
  step "Enter Graphics Type" -l "2" || return 1
  t send-keys -t program Enter
  step "Graphics Mode EGA" Enter || return 1
  wait_for_screen "F9Quit" || return 1
  sleep 0.3
  t capture-pane -p -t program > "$out/map.txt"
  t send-keys -t program F9
}
printer_session() {
  step "Hit any key to proceed" Enter || return 1
  step "Enter (1-8) to change" Enter || return 1
  step "F9Quit" F8 || return 1
  sleep 0.3
  t send-keys -t program F3
  step "Enter DX Lat" -l "51.5" || return 1
  t send-keys -t program Enter
  step "Enter DX Lon" -l "0.1" || return 1
  t send-keys -t program Enter
  wait_for_screen "Predicting Short Path" || return 1
  wait_for_screen "F9Quit" || return 1
  sleep 0.5
  t capture-pane -p -t program > "$out/prediction.txt"
  t send-keys -t program F9
  for _ in $(seq 100); do [ -e "$out/program.after" ] && break; sleep 0.05; done
  t capture-pane -p -t program > "$out/after.txt"
}
map_session() {
  step "Hit any key to proceed" Enter || return 1
  step "Enter (1-8) to change" Enter || return 1
  wait_for_screen "F9Quit" || return 1
  sleep 0.5
  date '+%m-%d-%Y %H:%M:%S' > "$out/map.clock"
  t capture-pane -p -e -t program > "$out/map.ansi"
  t send-keys -t program F9
}
case "$size" in
  small) small_session ;;
  map|wide) map_session ;;
  printer) printer_session ;;
  *) session ;;
esac
for _ in $(seq 100); do [ -e "$out/program.after" ] && break; sleep 0.05; done
# Whatever happened, Ctrl+C ends a program still running; the terminal must be restored.
[ -e "$out/program.after" ] || t send-keys -t program C-c
for _ in $(seq 200); do [ -e "$out/program.after" ] && break; sleep 0.05; done
[ -e "$out/program.after" ] || { echo "the program did not end" >&2; exit 1; }
if [ "$size" = map ] && [ -e "$out/map.clock" ]; then
  # The same screen headless, at the same moment, for comparison.
  program_run_folder "$data" "$out/headless"
  printf '{ENTER}{ENTER}{SHOT map}{F9}' > "$out/headless/keys.txt"
  (cd "$out/headless" && "$prog" --backend=headless --keys keys.txt --shots "$out" --clock "$(cat "$out/map.clock")")
  convert "$out/map.png" -depth 8 "$out/map.ppm"
fi
t display-message -p -t program '#{alternate_on}' > "$out/program.alternate"
t display-message -p -t program '#{pane_title}' > "$out/pane.title"
exit 0
