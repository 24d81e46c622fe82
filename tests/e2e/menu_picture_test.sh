#!/usr/bin/env bash
# The window opens as large as the desktop allows and shows the main menu
# exactly as the headless program draws it, scaled to the window, at start
# and after a key that redraws it with new mosaics; resized, it shows the
# screen as large as fits at 4:3, in the middle, black around it.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_editor "$E2E_DIR/folder"
e2e_wait_window

size=$(e2e_window_size)
[ "$size" = "$E2E_OPENING_SIZE" ] || e2e_fail "window size $size, not $E2E_OPENING_SIZE"

e2e_headless_picture "" "" "$E2E_DIR/first.ppm"
e2e_expect_window_shows "$E2E_DIR/first.ppm"

e2e_type "x"
e2e_headless_picture "x" "" "$E2E_DIR/second.ppm"
cmp -s "$E2E_DIR/first.ppm" "$E2E_DIR/second.ppm" && e2e_fail "the redrawn menu should show new mosaics"
e2e_expect_window_shows "$E2E_DIR/second.ppm"

# Resizing repaints the last picture: no key, so no new mosaics.
xdotool windowmove "$E2E_WINDOW" 0 0
for size in 1280x1000 1000x700; do
  xdotool windowsize --sync "$E2E_WINDOW" "${size%x*}" "${size#*x}"
  [ "$(e2e_window_size)" = "$size" ] || e2e_fail "the window did not take the size $size"
  e2e_headless_picture "x" "" "$E2E_DIR/resized.ppm" "$size"
  e2e_expect_window_shows "$E2E_DIR/resized.ppm"
done

e2e_type "q"
e2e_expect_exit 0 "q"
