#!/usr/bin/env bash
# install-deps.sh on a system without dpkg: it goes on when everything a
# build needs is there, and otherwise names what is missing in the words of
# the system's package manager. The system is faked with a PATH that holds
# this machine's programs but dpkg's and apt's, and a stand-in for dnf,
# pacman or brew.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/install-deps.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tharn-deps.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A bin folder of links to every program on PATH except dpkg's, apt's and
# those named in $2; $1 (if any) is a package manager that only exists.
fake_system() {
  local bin="$scratch/bin-$1-$2" i name
  mkdir -p "$bin"
  IFS=: read -r -a dirs <<<"$PATH"
  # The folders in reverse, so that the first on PATH wins, as it does there.
  for ((i = ${#dirs[@]} - 1; i >= 0; i--)); do
    [ -d "${dirs[i]}" ] && ln -sf "${dirs[i]}"/* "$bin/" 2>/dev/null || true
  done
  for name in dpkg dpkg-query apt apt-get dnf pacman brew $2; do rm -f "$bin/$name"; done
  if [ "$1" != none ]; then printf '#!/bin/sh\nexit 0\n' >"$bin/$1"; chmod +x "$bin/$1"; fi
  echo "$bin"
}

failures=0
# manager | programs hidden | pkg-config finds nothing | exit code | words expected on standard error
cases=(
  "none||no|0|"
  "dnf||yes|1|sudo dnf install SDL2-devel"
  "pacman||yes|1|sudo pacman -S --needed sdl2"
  "brew||yes|1|brew install sdl2"
  "dnf|cmake|no|1|sudo dnf install cmake"
  "none|cmake|no|1|Missing for this build: cmake"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r manager hidden no_pc want_code want_words <<<"$entry"
  bin=$(fake_system "$manager" "$hidden")
  settings=(PATH="$bin")
  [ "$no_pc" = yes ] && settings+=(PKG_CONFIG_LIBDIR="$scratch/no-pc" PKG_CONFIG_PATH="")
  code=0
  env "${settings[@]}" bash "$script" run >"$scratch/out" 2>"$scratch/err" || code=$?
  if [ -z "$want_words" ]; then
    [ -s "$scratch/err" ] && code="$code, and words on standard error"
  elif ! grep -qF -- "$want_words" "$scratch/err"; then
    code="$code, without \"$want_words\""
  fi
  if [ "$code" != "$want_code" ]; then
    echo "FAIL: $entry: exit code $code. Standard error:" >&2
    cat "$scratch/err" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
