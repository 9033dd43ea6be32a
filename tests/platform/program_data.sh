# Sourced by the program checks: the folder the program runs in, holding
# the shipped data files.
#   program_run_folder DATADIR RUNDIR
program_run_folder() {
  mkdir -p "$2"
  for f in "$1"/*; do
    case "$(basename "$f")" in README.md) ;; *) cp "$f" "$2/" ;; esac
  done
}
