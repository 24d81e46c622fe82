#!/usr/bin/env bash
# Measures how soon the editor asks about its world's file after another
# program changed it: the editor runs in a private X server with l2.sna
# loaded, and each round changes l2.sna in one of three ways (tharnwold
# convert writing it, a copy written in place, a rename over it) and times
# the message box from the moment the change is complete, answering Esc each
# time. Where Tiled is installed, the editor then has a map open (map.tmx)
# and Tiled saves it (tiled --export-map, offscreen). It prints the fastest,
# the median and the slowest time of each way.
#
#   tools/measure-reload.sh [BUILD-DIR] [ROUNDS]    (default: build, as make run builds it; 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
export THARN_EDITOR="$build/tharnwold-edit"
cli="$build/tharnwold"
[ -x "$THARN_EDITOR" ] && [ -x "$cli" ] || { echo "no editor and tharnwold in $build: build them first (make build)" >&2; exit 2; }

source "$root/tests/e2e/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_window_manager
e2e_make_demo_world
readonly box="Changed on disk" world="$E2E_DIR/world"

# Variant $2 of the demo world's l1.sna as $1: the map byte of (30, 30) set.
variant() {
  cp "$E2E_DIR/pristine/l1.sna" "$1"
  printf "\\$(printf '%03o' "$2")" | dd of="$1" bs=1 seek=$((10121 + 2194 + 29 * 64 + 29)) conv=notrunc status=none
}

# Seconds from now until the box shows; then Esc answers it.
time_question() {
  local start=$1 end
  end=$(e2e_deadline 10)
  until [ -n "$(e2e_find_box "$box")" ]; do
    e2e_before "$end" || e2e_fail "no question within 10 s"
    sleep 0.01
  done
  awk -v a="$start" -v b="$(e2e_now)" 'BEGIN { printf "%.3f\n", b - a }'
  e2e_wait_box "$box"
  xdotool key Escape
  e2e_wait_box_gone "$box"
}

summary() {
  sort -n | awk -v what="$1" '{ t[NR] = $1 } END { printf "%-28s fastest %.3f s, median %.3f s, slowest %.3f s (%d rounds)\n", what, t[1], t[int((NR + 1) / 2)], t[NR], NR }'
}

cp "$E2E_DIR/pristine/l1.sna" "$world/l2.sna"
e2e_start_editor "$world" l2.sna
e2e_wait_window "$E2E_WINDOW_TITLE - l2.sna"
sleep 1
# The values of (30, 30) taken in turn, all but the demo world's own, which
# would give the world in memory back and ask nothing.
own=$(od -An -tu1 -j $((10121 + 2194 + 29 * 64 + 29)) -N1 "$E2E_DIR/pristine/l1.sna" | tr -d ' ')
value=0
for way in convert in-place rename; do
  for ((round = 0; round < rounds; ++round)); do
    value=$((value % 200 + 1))
    [ "$value" -ne "$own" ] || value=$((value + 1))
    variant "$E2E_DIR/next.sna" "$value"
    case "$way" in
      convert) "$cli" convert "$E2E_DIR/next.sna" "$world/l2.sna" >/dev/null ;;
      in-place) cp "$E2E_DIR/next.sna" "$world/l2.sna" ;;
      rename) cp "$E2E_DIR/next.sna" "$world/l2.new" && mv "$world/l2.new" "$world/l2.sna" ;;
    esac
    time_question "$(e2e_now)"
  done | summary "after $way:"
done
e2e_type "q"
e2e_wait_exit

if command -v tiled >/dev/null; then
  "$cli" convert "$E2E_DIR/pristine/l1.sna" "$world/map.tmx" >/dev/null
  mkdir -p "$E2E_DIR/variants"
  e2e_start_editor "$world" map.tmx
  e2e_wait_window "$E2E_WINDOW_TITLE - map.tmx"
  sleep 1
  for ((round = 0; round < rounds; ++round)); do
    value=$((value % 200 + 1))
    [ "$value" -ne "$own" ] || value=$((value + 1))
    variant "$E2E_DIR/next.sna" "$value"
    "$cli" convert "$E2E_DIR/next.sna" "$E2E_DIR/variants/next.tmx" >/dev/null
    QT_QPA_PLATFORM=offscreen tiled --export-map "$E2E_DIR/variants/next.tmx" "$world/map.tmx" >/dev/null 2>&1
    time_question "$(e2e_now)"
  done | summary "after a save in Tiled:"
  e2e_type "q"
  e2e_wait_exit
fi
