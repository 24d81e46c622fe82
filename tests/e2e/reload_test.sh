#!/usr/bin/env bash
# The world's file changed on the disk by another program while the editor
# runs: written in place or replaced by a rename, the editor asks in a box
# whether to load it; Return loads it (and Ctrl+Z takes the reload back),
# Esc keeps the world, and a save over the changed file then asks first. A
# file deleted, or caught half-written, is named in the title and nothing is
# asked. Waiting with nothing changing, the editor uses no processor time.
# A Tiled map opened as FILE is watched too, and W writes the world back
# into it.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_window_manager
e2e_make_demo_world
readonly BOX_TITLE="Changed on disk"
readonly WORLD="$E2E_DIR/world"
readonly FILE_TITLE="$E2E_WINDOW_TITLE - l2.sna"

# A copy of the demo world's l1.sna as $1, with the map byte of cell ($2, $3)
# set to $4 (in octal), and so on for each three numbers after it.
world_with() {
  local out=$1
  shift
  cp "$E2E_DIR/pristine/l1.sna" "$out"
  while [ $# -ge 3 ]; do
    printf "\\$3" | dd of="$out" bs=1 seek=$((10121 + 2194 + ($2 - 1) * 64 + $1 - 1)) conv=notrunc status=none
    shift 3
  done
}

# Waits up to 10 s until the window's name begins with $1 (a reason's
# lengths are the build's).
expect_title_start() {
  local end name=""
  end=$(e2e_deadline 10)
  while :; do
    name=$(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) || true
    [[ $name == "$1"* ]] && return 0
    e2e_before "$end" || e2e_fail "the window is named \"$name\", not \"$1...\""
    sleep 0.05
  done
}

# No question comes within a second and a half, time enough to be asked.
expect_no_question() {
  sleep 1.5
  [ -z "$(e2e_find_box "$BOX_TITLE")" ] || e2e_fail "a question came"
}

# Answers the question with Return (yes) or Escape (no).
answer() {
  e2e_wait_box "$BOX_TITLE"
  xdotool key "$1"
  e2e_wait_box_gone "$BOX_TITLE"
}

# The world in memory, as a save over l2.sna writes it, equals file $1.
expect_world() {
  e2e_type "sl2{Enter}"
  local end
  end=$(e2e_deadline 10)
  until cmp -s "$WORLD/l2.sna" "$1"; do
    e2e_before "$end" || e2e_fail "the world saved is not $(basename "$1")"
    sleep 0.1
  done
}

cp "$E2E_DIR/pristine/l1.sna" "$WORLD/l2.sna"
e2e_start_editor "$WORLD" l2.sna
e2e_wait_window "$FILE_TITLE"

E2E_STEP="a file rewritten in place, loaded with Return"
world_with "$E2E_DIR/forest.sna" 30 30 002
cp "$E2E_DIR/forest.sna" "$WORLD/l2.sna"
answer Return
e2e_expect_title "$FILE_TITLE"
expect_world "$E2E_DIR/forest.sna"

E2E_STEP="a file replaced by a rename, loaded in the editor; Ctrl+Z takes the reload back"
e2e_type "emd"  # (23, 37) made Mountains
e2e_expect_title "$E2E_WINDOW_TITLE - *l2.sna"
world_with "$E2E_DIR/renamed.sna" 30 31 002
world_with "$E2E_DIR/edited.sna" 30 30 002 23 37 000
cp "$E2E_DIR/renamed.sna" "$WORLD/l2.new"
start=$(e2e_now)
mv "$WORLD/l2.new" "$WORLD/l2.sna"
e2e_wait_box "$BOX_TITLE"
echo "reload: the question came $(awk -v a="$start" -v b="$(e2e_now)" 'BEGIN { printf "%.2f", b - a }') s after the rename"
xdotool key Return
e2e_wait_box_gone "$BOX_TITLE"
e2e_expect_title "$FILE_TITLE"
e2e_press Ctrl+Z
e2e_expect_title "$E2E_WINDOW_TITLE - *l2.sna"
e2e_type "{Esc}"
expect_world "$E2E_DIR/edited.sna"

E2E_STEP="Esc keeps the world; a save over the changed file asks, and Esc writes nothing"
world_with "$E2E_DIR/theirs.sna" 30 32 002
cp "$E2E_DIR/theirs.sna" "$WORLD/l2.new"
mv "$WORLD/l2.new" "$WORLD/l2.sna"
answer Escape
e2e_expect_title "$FILE_TITLE - changed on the disk, not loaded"
e2e_type "sl2{Enter}"
answer Escape
cmp -s "$WORLD/l2.sna" "$E2E_DIR/theirs.sna" || e2e_fail "the save wrote over the changed file"
e2e_type "sl2{Enter}"
answer Return
end=$(e2e_deadline 10)
until cmp -s "$WORLD/l2.sna" "$E2E_DIR/edited.sna"; do
  e2e_before "$end" || e2e_fail "the save over the changed file did not write the world"
  sleep 0.1
done
e2e_expect_title "$FILE_TITLE"

E2E_STEP="a file deleted"
rm "$WORLD/l2.sna"
e2e_expect_title "$FILE_TITLE - deleted from the disk"
expect_no_question

E2E_STEP="a file caught half-written, then written whole"
head -c 20000 "$E2E_DIR/forest.sna" >"$WORLD/l2.sna"
expect_title_start "$FILE_TITLE - changed on the disk, not loaded: It is not a .sna snapshot: it is 20000 bytes, not 49179"
expect_no_question
cat "$E2E_DIR/forest.sna" >"$WORLD/l2.sna"
answer Return
e2e_expect_title "$FILE_TITLE"
expect_world "$E2E_DIR/forest.sna"

# Under Wine the editor's processor time is Wine's own processes'.
if [ -z "${THARN_EDITOR_EXE:-}" ]; then
  E2E_STEP="no change: no processor time while the file is watched"
  sleep 1
  before=$(e2e_cpu_ticks)
  sleep 4
  used=$(($(e2e_cpu_ticks) - before))
  echo "reload: $used ticks of processor time over 4 s of waiting with the file watched"
  [ "$used" -eq 0 ] || e2e_fail "the editor used $used ticks waiting 4 s with nothing changing"
fi

e2e_type "q"
e2e_expect_exit 0 "q"

# The Windows build reads no Tiled maps.
if [ -z "${THARN_EDITOR_EXE:-}" ]; then
  E2E_STEP="a Tiled map opened as FILE, rewritten by tharnwold convert, then written back with W"
  "${THARN_CLI:?}" convert "$E2E_DIR/pristine/l1.sna" "$WORLD/map.tmx" || e2e_fail "convert wrote no map"
  e2e_start_editor "$WORLD" map.tmx
  e2e_wait_window "$E2E_WINDOW_TITLE - map.tmx"
  start=$(e2e_now)
  "$THARN_CLI" convert "$E2E_DIR/forest.sna" "$WORLD/map.tmx" || e2e_fail "convert did not write the map again"
  e2e_wait_box "$BOX_TITLE"
  echo "reload: the question came $(awk -v a="$start" -v b="$(e2e_now)" 'BEGIN { printf "%.2f", b - a }') s after tharnwold convert began writing map.tmx"
  xdotool key Return
  e2e_wait_box_gone "$BOX_TITLE"
  e2e_expect_title "$E2E_WINDOW_TITLE - map.tmx"
  # Mountains at (23, 37), and W at the menu writes it into the map.
  e2e_type "emd{Esc}"
  e2e_expect_title "$E2E_WINDOW_TITLE - *map.tmx"
  e2e_type "w"
  e2e_expect_title "$E2E_WINDOW_TITLE - map.tmx"
  expect_no_question
  world_with "$E2E_DIR/mapped.sna" 30 30 002 23 37 000
  "$THARN_CLI" convert "$WORLD/map.tmx" "$WORLD/back.sna" || e2e_fail "the map W wrote does not convert"
  cmp -s "$WORLD/back.sna" "$E2E_DIR/mapped.sna" || e2e_fail "W wrote another world into the map"
  e2e_type "q"
  e2e_expect_exit 0 "q"
fi
