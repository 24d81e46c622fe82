#!/usr/bin/env bash
# Kills the program with SIGKILL at random moments of its saves and counts
# what the kills left: outputs that are neither the old file nor a whole new
# one, and stray files beside them. Each run loads two worlds in turn and
# saves each over the same output, with a template of the largest size
# allowed, so that most of a run is spent saving.
#
#   tools/measure-interrupted-saves.sh [BUILD-DIR] [KILLS]   (defaults: build, 100)
#
# Prints the figures; exits 1 when an output was partial or a stray file
# outlived the next save, which removes what killed saves left. (A kill
# between the moment the new file gets its temporary name and its rename over
# the output leaves it under that name until then.) A save removes only temp
# files older than a minute that nobody holds open for writing, so the
# strays are made a minute older before that save.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
kills=${2:-100}
render="$build/render-headless"
make_demo="$build/make-demo-world"
[ -x "$render" ] && [ -x "$make_demo" ] || { echo "no render-headless in $build: build it first" >&2; exit 2; }
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tharn-kills.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
folder="$scratch/world"
mkdir "$folder"
"$make_demo" "$folder" >/dev/null
cp "$folder/l1.sna" "$folder/a.sna"
cp "$folder/l1.sna" "$folder/b.sna"
# b: another map (the bytes changed lie in block 1); the template: the longest
# .sna there is, a 128K one.
printf '\x11%.0s' $(seq 600) | dd of="$folder/b.sna" bs=1 seek=12000 conv=notrunc status=none
"$make_demo" --force --longest-sna "$folder" >/dev/null
template_bytes=$(stat -c %s "$folder/l1.sna")

# The two whole outputs a save can leave, each from one uninterrupted run.
whole() {
  (cd "$folder" && "$render" /dev/null "l$1{Enter}sout{Enter}q") >/dev/null
  mv "$folder/out.sna" "$scratch/$1.out"
}
whole a
whole b
saves=20
script="$(for ((i = 0; i < saves / 2; i++)); do printf 'la{Enter}sout{Enter}lb{Enter}sout{Enter}'; done)q"
known=" a.sna b.sna l1.sna out.sna tharnwld.com "

# A whole run's length, so the kills fall anywhere in one.
start=$(date +%s%N)
(cd "$folder" && "$render" /dev/null "$script") >/dev/null
run_ms=$(( ($(date +%s%N) - start) / 1000000 ))

partial=0 stray=0 stray_whole=0 stray_runs=0 finished=0
# The number of files that are none of the known ones; with an argument, of
# those the number that hold a whole saved world.
strays() {
  local count=0 name
  for name in $(ls -A "$folder"); do
    [[ $known == *" $name "* ]] && continue
    if [ -z "${1:-}" ] || cmp -s "$folder/$name" "$scratch/a.out" || cmp -s "$folder/$name" "$scratch/b.out"; then
      count=$((count + 1))
    fi
  done
  echo "$count"
}
for ((k = 1; k <= kills; k++)); do
  delay=$(awk -v seed="$RANDOM$k" -v ms="$run_ms" 'BEGIN { srand(seed); printf "%.3f", rand() * ms / 1000 }')
  (cd "$folder" && exec "$render" /dev/null "$script") >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null || finished=$((finished + 1))
  wait "$pid" 2>/dev/null || true
  if [ -e "$folder/out.sna" ] && ! cmp -s "$folder/out.sna" "$scratch/a.out" &&
    ! cmp -s "$folder/out.sna" "$scratch/b.out"; then
    partial=$((partial + 1))
    rm -f "$folder/out.sna"
  fi
  left=$(strays)
  if [ "$left" -gt 0 ]; then
    stray=$((stray + left))
    stray_whole=$((stray_whole + $(strays whole)))
    stray_runs=$((stray_runs + 1))
  fi
done
# One more save, which clears what the kills left once it is old enough.
for name in $(ls -A "$folder"); do
  [[ $known == *" $name "* ]] || touch -d '2 minutes ago' "$folder/$name"
done
(cd "$folder" && "$render" /dev/null "la{Enter}sout{Enter}q") >/dev/null
outlived=$(strays)

echo "kills: $kills at random moments of a run of $saves saves of $template_bytes bytes ($run_ms ms); $finished runs ended before their kill"
echo "partial outputs: $partial"
echo "stray files right after a kill: $stray (after $stray_runs kills; $stray_whole of them a whole saved world)"
echo "stray files after the next save: $outlived"
[ "$partial" -eq 0 ] && [ "$outlived" -eq 0 ]
