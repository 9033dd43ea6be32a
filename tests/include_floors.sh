#!/usr/bin/env bash
# The folders are floors that only look down: every #include "folder/..."
# of a file under src/FLOOR (and of its tests under tests/FLOOR) must name a
# folder that FLOOR may use.  Prints each include that breaks this and
# fails when there is one.
#
#   core                                  nothing of ours
#   host, engine                          core
#   platform                              core, host (and its own backends)
#   solar                                 core, host
#   prediction                            core, engine
#   settings, atlas, map, reports, area   core, host, platform, engine, prediction
#                                         and each other (area: not reports)
#   cluster                               all of the above
#   shell                                 all of the above (solar too)
#   predict                               all of the above but shell (solar too)
#
# Of the engine, another floor sees only its entry: engine.hpp (the Engine
# and its settings), path_prediction.hpp (the request and result) and
# sea_map.hpp (the sea/land grid).  The models' headers are the engine's own
# (its tests and the oracles in tests/support read them too).
set -u
root=${1:?usage: include_floors.sh SOURCE_DIR}

allowed_for() {
  case "$1" in
    core) echo "core" ;;
    host) echo "core host" ;;
    platform) echo "core host platform" ;;
    engine) echo "core engine" ;;
    prediction) echo "core engine prediction" ;;
    solar) echo "core host solar" ;;
    settings | atlas | map | reports) echo "core host platform engine prediction settings atlas map reports area" ;;
    # The area maps are predictions, not reports: they take their rules
    # from the prediction floor.
    area) echo "core host platform engine prediction settings atlas map area" ;;
    cluster) echo "core host platform engine prediction settings atlas map reports area cluster" ;;
    shell) echo "core host solar platform engine prediction settings atlas map reports area cluster shell" ;;
    predict) echo "core host solar platform engine prediction settings atlas map reports area cluster predict" ;;
    *) echo "" ;;
  esac
}

ours="core host solar platform engine prediction settings atlas map reports area cluster shell predict"
engine_entry="engine.hpp path_prediction.hpp sea_map.hpp"
status=0
checked=0
for tree in src tests; do
  for floor_dir in "$root/$tree"/*/; do
    floor=$(basename "$floor_dir")
    allowed=$(allowed_for "$floor")
    [ -n "$allowed" ] || continue
    while IFS= read -r -d '' file; do
      checked=$((checked + 1))
      while IFS= read -r hit; do
        line=${hit%%:*}
        target=$(sed -n "${line}p" "$file" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/')
        case " $ours " in *" $target "*) ;; *) continue ;; esac
        case " $allowed " in
          *" $target "*) ;;
          *)
            echo "${file#"$root"/}:$line: $floor includes $target/"
            status=1
            continue
            ;;
        esac
        if [ "$target" = engine ] && [ "$floor" != engine ]; then
          header=$(sed -n "${line}p" "$file" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine\/([^"]+)".*/\1/')
          case " $engine_entry " in
            *" $header "*) ;;
            *)
              echo "${file#"$root"/}:$line: $floor includes engine/$header, inside the engine"
              status=1
              ;;
          esac
        fi
      done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$file" || true)
    done < <(find "$floor_dir" -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0)
  done
done
[ "$checked" -gt 0 ] || { echo "no sources found under $root"; exit 1; }

# Inside a folder the files look down too: a part includes a small header
# of the values it shares with its owner, never the owner's header.  So the
# includes between the files of one folder (a .cpp and its .hpp taken as one)
# hold no loop; tsort names the files of one.
while IFS= read -r -d '' dir; do
  rel=${dir#"$root"/}
  prefix=${rel#src/}/
  edges=""
  for file in "$dir"/*.cpp "$dir"/*.hpp; do
    [ -f "$file" ] || continue
    unit=$(basename "${file%.*}")
    while IFS= read -r target; do
      [ "$target" = "$unit" ] || edges+="$unit $target"$'\n'
    done < <(sed -nE "s|^[[:space:]]*#[[:space:]]*include[[:space:]]*\"${prefix}([^/\"]+)\.(hpp\|cpp)\".*|\1|p" "$file")
  done
  [ -n "$edges" ] || continue
  loop=$(printf '%s' "$edges" | tsort 2>&1 >/dev/null | sed -n 's/^tsort: \([^-].*\)/\1/p' | grep -v 'contains a loop' | tr '\n' ' ')
  if [ -n "$loop" ]; then
    echo "$rel: the includes of its files run in a loop: $loop"
    status=1
  fi
done < <(find "$root/src" -type d -print0)
exit $status
