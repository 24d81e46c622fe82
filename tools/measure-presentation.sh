#!/usr/bin/env bash
# Measures what showing the screen costs the editor, side by side with the
# least an SDL2 program does (tools/presentation-baseline/minimal_window.cpp:
# SDL's default renderer, one frame, then SDL_WaitEvent; its --repaint
# variant presents its whole frame again on every key), each in a private X
# server, and prints every figure, its counterpart and their ratio. Both are
# started as a user would, with no SDL variables in their environment.
# Where DOSBox is installed, the editor's start-up is also set beside
# DOSBox's start to its first picture.
#
# The programs run as an ordinary user would run them: from root, as
# "nobody" (Xlib keeps its compiled Compose table for no root program, and
# nobody runs a desktop program as root), each with a home of its own.
#
#   tools/measure-presentation.sh [BUILD-DIR]     (default: build, as make run builds it)
#
# It builds its two helpers (the minimal program and presentation-probe,
# which times pictures through the X server's DAMAGE reports) with g++ and
# pkg-config: Debian's libsdl2-dev, libx11-dev, libxtst-dev, libxdamage-dev.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export THARN_EDITOR="$build/tharnwold-edit"
[ -x "$THARN_EDITOR" ] || { echo "no editor at $THARN_EDITOR: build it first (make build)" >&2; exit 2; }

source "$root/tests/e2e/lib.sh"
e2e_begin
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEO_X11_VISUALID
unset XDG_CACHE_HOME XDG_CONFIG_HOME XCOMPOSECACHE

sources="$root/tools/presentation-baseline"
probe="$E2E_DIR/presentation-probe"
minimal="$E2E_DIR/minimal-window"
if ! g++ -std=c++20 -O2 -o "$probe" "$sources/presentation_probe.cpp" $(pkg-config --cflags --libs x11 xtst xdamage) ||
   ! g++ -std=c++20 -O2 -o "$minimal" "$sources/minimal_window.cpp" $(pkg-config --cflags --libs sdl2); then
  echo "cannot build the helpers: install g++ pkg-config libsdl2-dev libx11-dev libxtst-dev libxdamage-dev" >&2
  exit 2
fi

readonly starts=5 keys=200 idle_seconds=5
e2e_make_demo_world
mkdir -p "$E2E_DIR/editor-home" "$E2E_DIR/dosbox-home" "$E2E_DIR/minimal-home" "$XDG_STATE_HOME"
e2e_run_as_ordinary_user THARN_EDITOR -- "$E2E_DIR"/*-home "$XDG_STATE_HOME" "$E2E_DIR/world"
cd "$E2E_DIR/world"

# A program just written has its pages dirty in the page cache until they
# reach the disk, and /proc counts them as its own private dirty memory.
sync "$THARN_EDITOR" "$minimal"

# Starts a program through the probe; sets STARTED_MS, STARTED_PID, STARTED_WINDOW.
start() {
  local line
  line=$("$probe" first-frame "${E2E_RUN_AS[@]}" "$@") || e2e_fail "no picture from $*"
  STARTED_MS=$(sed 's/.*first_frame_ms=\([0-9.]*\).*/\1/' <<<"$line")
  STARTED_PID=$(sed 's/.*pid=\([0-9]*\).*/\1/' <<<"$line")
  STARTED_WINDOW=$(sed 's/.*window=\(0x[0-9a-f]*\).*/\1/' <<<"$line")
  E2E_EDITOR_PID=$STARTED_PID  # so that the clean-up ends it, whichever it is
}

# Ends the program started last (not our child: the probe started it).
stop() {
  kill "$STARTED_PID" 2>/dev/null || true
  local end
  end=$(e2e_deadline 5)
  while [ -d "/proc/$STARTED_PID" ] && e2e_before "$end"; do sleep 0.05; done
  kill -9 "$STARTED_PID" 2>/dev/null || true
  E2E_EDITOR_PID=""
}

private_dirty_kb() { awk '/^Private_Dirty:/ { print $2 }' "/proc/$1/smaps_rollup"; }
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
threads() { ls "/proc/$1/task" | wc -l; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ total += $1 } END { printf "%.0f", total }'; }
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
divide() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
field() { tr ' ' '\n' <<<"$2" | awk -F= -v name="$1" '$1 == name { print $2 }'; }

printf '%-40s %12s %12s %8s   %s\n' "figure" "editor" "minimal" "ratio" "goal"
# name | editor's figure | the minimal program's | goal
report() {
  awk -v name="$1" -v mine="$2" -v theirs="$3" -v goal="$4" 'BEGIN {
    ratio = theirs != 0 ? sprintf("%.2fx", mine / theirs) : "-"
    printf "%-40s %12.3f %12.3f %8s   %s\n", name, mine, theirs, ratio, goal }'
}

# Cursor keys in the editor against the repainting program, at window scale
# $1 (the editor's --scale), on an X server of screen $2; sets KEYS_EDITOR and
# KEYS_MINIMAL to the probe's lines.
measure_keys() {
  local scale=$1
  e2e_start_xvfb "$2"
  start "$THARN_EDITOR" --scale "$scale"
  local size
  size=$(xdotool getwindowgeometry "$STARTED_WINDOW" | awk '/Geometry:/ { print $2 }')
  [ "$size" = "$((640 * scale))x$((480 * scale))" ] || e2e_fail "the editor's window is $size, not scale $scale"
  E2E_WINDOW=$STARTED_WINDOW
  xdotool windowfocus --sync "$E2E_WINDOW"
  e2e_type "l{Enter}e"
  sleep 0.5
  KEYS_EDITOR=$("$probe" keys "$STARTED_PID" "$E2E_XVFB_PID" "$keys" Right Left)
  stop
  start "$minimal" --repaint "$scale"
  KEYS_MINIMAL=$("$probe" keys "$STARTED_PID" "$E2E_XVFB_PID" "$keys" Right Left)
  stop
  e2e_stop_xvfb
}

# Start-up, memory and idle at scale 1; and DOSBox's start to its first
# picture (its prompt), where it is installed, for the start-up's other
# yardstick. DOSBox and the editor each get a home of their own, and a first
# start that writes there what a user's first start writes (DOSBox its
# configuration, the editor Xlib's compiled Compose table).
e2e_start_xvfb 1024x768x24
editor_ms=() minimal_ms=() dosbox_ms=()
dosbox=$(command -v dosbox || true)
if [ -n "$dosbox" ]; then
  HOME="$E2E_DIR/dosbox-home" start "$dosbox"
  stop
fi
export HOME="$E2E_DIR/editor-home"
start "$THARN_EDITOR"
stop
for ((i = 0; i < starts; i++)); do
  if [ -n "$dosbox" ]; then
    HOME="$E2E_DIR/dosbox-home" start "$dosbox"
    dosbox_ms+=("$STARTED_MS")
    stop
  fi
  start "$THARN_EDITOR"
  editor_ms+=("$STARTED_MS")
  sleep 0.5
  editor_dirty=$(private_dirty_kb "$STARTED_PID") editor_threads=$(threads "$STARTED_PID")
  editor_resident=$(resident_kb "$STARTED_PID")
  if ((i == starts - 1)); then
    before=$(cpu_ns "$STARTED_PID"); sleep "$idle_seconds"; editor_idle=$(( $(cpu_ns "$STARTED_PID") - before ))
  fi
  stop
  HOME="$E2E_DIR/minimal-home" start "$minimal"
  minimal_ms+=("$STARTED_MS")
  sleep 0.5
  minimal_dirty=$(private_dirty_kb "$STARTED_PID") minimal_threads=$(threads "$STARTED_PID")
  minimal_resident=$(resident_kb "$STARTED_PID")
  if ((i == starts - 1)); then
    before=$(cpu_ns "$STARTED_PID"); sleep "$idle_seconds"; minimal_idle=$(( $(cpu_ns "$STARTED_PID") - before ))
  fi
  stop
done
e2e_stop_xvfb
report "private dirty memory at the menu (MB)" "$(divide "$editor_dirty" 1024)" \
  "$(divide "$minimal_dirty" 1024)" "<= 0.25x"
report "resident memory at the menu (MiB)" "$(divide "$editor_resident" 1024)" \
  "$(divide "$minimal_resident" 1024)" "<= 10 MiB"
report "threads" "$editor_threads" "$minimal_threads" ""
report "exec to the first painted frame (ms)" "$(median <<<"${editor_ms[*]}")" "$(median <<<"${minimal_ms[*]}")" \
  "<= 0.6x (median of $starts)"
if [ -n "$dosbox" ]; then
  report "exec to the first picture, against DOSBox (ms)" "$(median <<<"${editor_ms[*]}")" \
    "$(median <<<"${dosbox_ms[*]}")" "<= 0.7x (median of $starts)"
fi

measure_keys 1 1024x768x24
keys1_editor=$KEYS_EDITOR keys1_minimal=$KEYS_MINIMAL
measure_keys 4 2600x1960x24
report "CPU per cursor key, scale 1 (ms)" "$(field cpu_ms_per_key "$keys1_editor")" \
  "$(field cpu_ms_per_key "$keys1_minimal")" "<= 0.3x (repainting variant)"
report "CPU per cursor key, scale 4 (ms)" "$(field cpu_ms_per_key "$KEYS_EDITOR")" \
  "$(field cpu_ms_per_key "$KEYS_MINIMAL")" "<= 0.2x (repainting variant)"
report "X server CPU per key, scale 1 (ms)" "$(field xserver_cpu_ms_per_key "$keys1_editor")" \
  "$(field xserver_cpu_ms_per_key "$keys1_minimal")" ""
report "X server CPU per key, scale 4 (ms)" "$(field xserver_cpu_ms_per_key "$KEYS_EDITOR")" \
  "$(field xserver_cpu_ms_per_key "$KEYS_MINIMAL")" ""
report "key-to-pixel latency, median, scale 1 (ms)" "$(field latency_median_ms "$keys1_editor")" \
  "$(field latency_median_ms "$keys1_minimal")" "<= 0.8x"
report "key-to-pixel latency, median, scale 4 (ms)" "$(field latency_median_ms "$KEYS_EDITOR")" \
  "$(field latency_median_ms "$KEYS_MINIMAL")" ""
report "idle CPU over ${idle_seconds} s at the menu (ms)" "$(divide "$editor_idle" 1000000)" \
  "$(divide "$minimal_idle" 1000000)" "0"
echo "($keys keys each, Right and Left in turn; misses: editor $(field missed "$keys1_editor")/$(field missed "$KEYS_EDITOR"), minimal $(field missed "$keys1_minimal")/$(field missed "$KEYS_MINIMAL"))"
