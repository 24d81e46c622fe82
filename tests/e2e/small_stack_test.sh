#!/usr/bin/env bash
# On a stack of 1 MiB (Windows' default) the command line's render and the
# headless editor run: the program object and its screen pages are on the heap.
set -euo pipefail
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
build=${THARN_BUILD_DIR:?}
folder=$(mktemp -d "${TMPDIR:-/tmp}/tharn-stack.XXXXXX")
trap 'rm -rf "$folder"' EXIT
"$build/make-demo-world" "$folder" >/dev/null
cd "$folder"
ulimit -s 1024
"${THARN_CLI:?}" render l1.sna map.png --domain 53
test -s map.png
"${THARN_RENDER_HEADLESS:?}" screen.ppm 'l{Enter}e{Right}{Down}g{Esc}q' | grep -qx 'exit code 0'
test -s screen.ppm
echo "render and the headless editor ran on a 1 MiB stack"
