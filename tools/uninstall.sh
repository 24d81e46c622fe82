#!/usr/bin/env bash
# Removes what `make install` installed into PREFIX: the files that CMake's
# install manifest lists under PREFIX, then the program's own folders there
# once they are empty. Files of other prefixes in the manifest are left alone.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 MANIFEST PREFIX" >&2
  exit 2
fi
manifest=$1
if [ ! -f "$manifest" ]; then
  echo "$0: $manifest: there is no install manifest: nothing was installed from this build" >&2
  exit 1
fi
prefix=$(cd "$2" 2>/dev/null && pwd -P) || { echo "$0: $2: No such folder." >&2; exit 1; }

removed=0
while IFS= read -r file || [ -n "$file" ]; do  # the last line has no line end
  [ -n "$file" ] || continue
  folder=$(cd "$(dirname "$file")" 2>/dev/null && pwd -P) || continue
  case "$folder/" in
    "$prefix"/*) ;;
    *) continue ;;
  esac
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
    removed=$((removed + 1))
  fi
done <"$manifest"

for folder in share/tharnwold-edit/demo share/tharnwold-edit share/doc/tharnwold-edit; do
  rmdir -- "$prefix/$folder" 2>/dev/null || true
done
echo "Removed $removed files from $prefix."
