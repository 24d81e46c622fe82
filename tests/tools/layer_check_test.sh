#!/usr/bin/env bash
# cmake/check_layers.cmake on small trees of one or two files: an include
# that climbs a layer, leaves src/ or names another layer's own header fails
# the check, with the file and line named; the arrows the table allows pass.
set -euo pipefail
project="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tharn-layers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
# layer checked | file under src/ | its include | line the fault is on (- passes)
cases=(
  "world        | world/world_image.cpp           | \"shell/program.h\"                  | 2"
  "platform     | platform/host.h                 | \"editor/editor.h\"                  | 2"
  "world        | world/cell_bytes.h              | \"machine/graphics/graph_device.h\"  | 2"
  "text         | text/utf8.cpp                   | \"machine/keys/keyboard.h\"          | 2"
  "formats      | world/formats/demo_world.cpp    | <session/world_history.h>          | 2"
  "editor       | editor/editor_loop.cpp          | \"../shell/program.h\"               | 2"
  "session      | session/world_history.cpp       | \"../../tests/support/temp_folder.h\" | 2"
  "drawing      | drawing/program_icon.cpp        | <SDL.h>                            | 2"
  "images       | images/screenshots.cpp          | \"hosts/sdl/sdl_host.h\"             | 2"
  "machine      | machine/keys/keyboard.cpp       | \"text/utf8.h\"              | -"
  "cli          | cli/info_command.cpp            | \"platform/host.h\"                  | -"
  "shell        | shell/program.cpp               | \"world/world_image.h\"              | -"
  "hosts/sdl    | hosts/sdl/sdl_host.cpp          | <SDL.h>                            | -"
  "world        | world/name_tables.cpp           | \"world/one_based.h\"                | -"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r layer file include line <<<"$entry"
  layer=$(echo $layer) file=$(echo $file) include=$(echo $include) line=$(echo $line)
  tree="$scratch/case"
  rm -rf "$tree"
  mkdir -p "$tree/src/$(dirname "$file")"
  # The included file exists where the include points, as in the real tree.
  name=${include:1:-1}
  case "$include" in
    \"../*) target="$tree/src/$(dirname "$file")/$name" ;;
    *) target="$tree/src/$name" ;;
  esac
  mkdir -p "$(dirname "$target")" && touch "$target"
  printf '#include <vector>\n#include %s\n\nint unused;\n' "$include" >"$tree/src/$file"

  status=0
  output=$(cmake -DTHARN_LAYER="$layer" -DTHARN_SOURCE_ROOT="$tree/src" -P "$project/cmake/check_layers.cmake" 2>&1) ||
    status=$?
  if [ "$line" = - ]; then
    [ "$status" -eq 0 ] || { echo "FAIL: $layer: $file including $include was refused: $output" >&2; failures=$((failures + 1)); }
  elif [ "$status" -eq 0 ]; then
    echo "FAIL: $layer: $file including $include passed" >&2; failures=$((failures + 1))
  elif ! grep -qF "$tree/src/$file:$line: error:" <<<"$output"; then
    echo "FAIL: $layer: $file including $include does not name the file and line: $output" >&2
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ]
