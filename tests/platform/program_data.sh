# Sourced by the program checks: the folder the program runs in, holding
# the shipped data files.
#   program_run_folder DATADIR RUNDIR
program_run_folder() {
  mkdir -p "$2"
  for f in "$1"/*; do
    case "$(basename "$f")" in README.md) ;; *) cp "$f" "$2/" ;; esac
  done
  if [ ! -e "$2/SEA-MAP.DAT" ]; then
    # Not shipped yet: a grid of sea everywhere (block header, 9412 bytes of ones).
    { printf '\375\0\0\0\0\304\044'; head -c 9412 /dev/zero | tr '\0' '\377'; } > "$2/SEA-MAP.DAT"
  fi
}
