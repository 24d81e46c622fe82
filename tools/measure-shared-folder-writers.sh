#!/usr/bin/env bash
# Two writers save into one folder at the same moment, each in a PID
# namespace of its own (as two containers sharing a volume are: both may run
# as PID 1), with named temp files (as on NFS or CIFS, where O_TMPFILE is
# missing). Counts the writers that failed and the outputs that are neither
# writer's whole file.
#
#   tools/measure-shared-folder-writers.sh [BUILD-DIR] [ROUNDS]   (defaults: build, 200)
#
# Needs root (or user namespaces) for unshare; says so and exits 0 without.
# Exits 1 when a writer failed or an output was mixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-200}
cli="$build/tharnwold"
make_demo="$build/make-demo-world"
[ -x "$cli" ] && [ -x "$make_demo" ] || { echo "no tharnwold in $build: build it first" >&2; exit 2; }
if ! unshare --pid --fork --mount-proc true 2>/dev/null; then
  echo "SKIPPED: unshare --pid is not permitted here"
  exit 0
fi
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export THARN_TEMP_FILES=named

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tharn-writers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
folder="$scratch/shared"
mkdir "$folder"
"$make_demo" "$folder" >/dev/null
cp "$folder/l1.sna" "$folder/a.sna"
cp "$folder/l1.sna" "$folder/b.sna"
printf '\x22%.0s' $(seq 600) | dd of="$folder/b.sna" bs=1 seek=12000 conv=notrunc status=none
"$make_demo" --force --longest-sna "$folder" >/dev/null  # the longest template a .sna has, so saves overlap
for world in a b; do
  (cd "$folder" && "$cli" convert $world.sna out.sna) && mv "$folder/out.sna" "$scratch/$world.out"
done

writer() {
  (cd "$folder" && exec unshare --pid --fork --mount-proc "$cli" convert "$1.sna" out.sna) 2>>"$scratch/errors"
}
failed=0 mixed=0
for ((round = 1; round <= rounds; round++)); do
  writer a & first=$!
  writer b & second=$!
  wait "$first" || failed=$((failed + 1))
  wait "$second" || failed=$((failed + 1))
  if ! cmp -s "$folder/out.sna" "$scratch/a.out" && ! cmp -s "$folder/out.sna" "$scratch/b.out"; then
    mixed=$((mixed + 1))
  fi
done
echo "writers: $((2 * rounds)) in $rounds rounds of two, each in a PID namespace of its own, named temp files"
echo "failed writers: $failed"
echo "mixed outputs: $mixed"
if [ -s "$scratch/errors" ]; then
  echo "their errors:"
  sort "$scratch/errors" | uniq -c | sort -rn | head -5
fi
[ "$failed" -eq 0 ] && [ "$mixed" -eq 0 ]
