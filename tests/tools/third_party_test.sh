#!/usr/bin/env bash
# cmake/third_party.cmake takes the copies in the third-party folder only as
# they are pinned: chips with every file it is made of as it was, SDL's
# release with its SHA-256. Each case configures a small project that
# fetches one of them from a folder made here. Takes the real folder, $1;
# without it, skips (77).
set -euo pipefail
project="$(cd "$(dirname "$0")/../.." && pwd)"
real=${1:?usage: $0 THIRD_PARTY_DIR}
[ -d "$real/chips" ] || { echo "no $real/chips: skipped"; exit 77; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tharn-third-party.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/project"
cat >"$scratch/project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(third_party_check LANGUAGES NONE)
include("$project/cmake/third_party.cmake")
tharn_fetch(\${WHICH} "nothing")
string(TOUPPER "\${WHICH}" upper)
message(STATUS "fetched into \${THARN_\${upper}_SOURCE}")
EOF

failures=0
# Configures the project for $2 (sdl2, chips) on the folder $3; $1 is what
# the output must hold ("fetched into" where it passes).
expect() {
  local wanted=$1 which=$2 folder=$3 output
  rm -rf "$scratch/build"
  output=$(cmake -S "$scratch/project" -B "$scratch/build" -DWHICH="$which" -DTHARN_THIRD_PARTY_DIR="$folder" 2>&1) || true
  if ! grep -qF -- "$wanted" <<<"$output"; then
    echo "FAIL: $which from $folder: the output has no \"$wanted\":"
    echo "$output" | tail -15
    failures=$((failures + 1))
  fi
}

good="$scratch/good" changed="$scratch/changed" short="$scratch/short"
mkdir "$good" "$changed" "$short"
cp -R "$real/chips" "$good/chips"
cp -R "$real/chips" "$changed/chips"
printf '\n' >>"$changed/chips/systems/zx.h"
cp -R "$real/chips" "$short/chips"
rm "$short/chips/chips/kbd.h"

expect "fetched into $good/chips" chips "$good"
expect "systems/zx.h has SHA-256" chips "$changed"
expect "has no chips/kbd.h" chips "$short"

# An archive of another tree, named as SDL's release, is refused.
mkdir -p "$scratch/sdl/SDL2-2.32.10" "$scratch/wrong"
echo "not SDL" >"$scratch/sdl/SDL2-2.32.10/README.txt"
tar -czf "$scratch/wrong/SDL2-2.32.10.tar.gz" -C "$scratch/sdl" SDL2-2.32.10
expect "actual: '$(sha256sum "$scratch/wrong/SDL2-2.32.10.tar.gz" | cut -d' ' -f1)'" sdl2 "$scratch/wrong"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
