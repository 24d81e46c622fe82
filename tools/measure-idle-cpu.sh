#!/usr/bin/env bash
# Measures the processor time the editor uses while it waits at the main menu
# for 10 seconds, in a private X server, and prints the figure.
#
#   tools/measure-idle-cpu.sh [BUILD-DIR]     (default: build, as make run builds it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export THARN_EDITOR="$build/tharnwold-edit"
[ -x "$THARN_EDITOR" ] || { echo "no editor at $THARN_EDITOR: build it first (make build)" >&2; exit 2; }

source "$root/tests/e2e/lib.sh"
e2e_begin
readonly seconds=10
hz=$(getconf CLK_TCK)
e2e_menu_idle_ticks "$seconds"
ticks=$E2E_IDLE_TICKS
awk -v ticks="$ticks" -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "idle CPU: %.2f s of processor time in %d s at the main menu (%.1f%% of one core)\n",
    ticks / hz, s, 100 * ticks / hz / s }'

e2e_type "q"
e2e_wait_exit
