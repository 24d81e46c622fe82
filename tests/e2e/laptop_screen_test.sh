#!/usr/bin/env bash
# The editor on the commonest laptop screen, 1366 x 768, without a window
# manager and with one. The window opens at 921 x 691 (90% of the screen's
# height, at 4:3), filled by the screen at 1.44 window pixels a screen pixel;
# full screen covers the whole screen, the screen 1024 x 768 in the middle of
# it, black beside it; --whole keeps it at 640 x 480 there. Each picture is
# the headless program's, pixel for pixel, in the window and on the whole
# screen; where the screen's box lies is checked against the headless
# screen's own extent. Clicks at these factors, on the edge pixels of map
# cells, move the cursor as the arrow keys to those cells do.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_make_demo_world
readonly screen=1366x768 opening="921 691" full="0 0 1366 768"

# The box of what is not black in picture $1, as "LEFT TOP RIGHT BOTTOM"
# (the last two past the box).
extent() {
  convert "$1" -bordercolor black -border 1 -trim -format '%X %Y %w %h' info: |
    awk '{ x = $1 - 1; y = $2 - 1; print x, y, x + $3, y + $4 }'
}

# What the keys and clicks so far do, in keys alone: the headless program's
# script for the editor's present picture.
keys=""

# Types $1 into the editor and adds it to `keys`.
type_keys() {
  e2e_type "$1"
  keys+=$1
}

# The whole screen shows the headless program's screen after `keys` in the
# box "LEFT TOP WIDTH HEIGHT" $1: pixel for pixel as the editor scales it,
# and what is not black of it where the headless screen's extent, taken
# through the box, says (within a pixel: a window pixel that shows only a
# sliver of a screen pixel may stay black).
expect_screen() {
  local left top width height x0 y0 x1 y1 got want i
  read -r left top width height <<<"$1"
  e2e_headless_picture "$keys" "$E2E_DIR/pristine" "$E2E_DIR/screen-expected.ppm" "$screen"
  e2e_expect_screen_shows "$E2E_DIR/screen-expected.ppm"
  e2e_headless_picture "$keys" "$E2E_DIR/pristine" "$E2E_DIR/headless-screen.ppm" 640x480
  read -r x0 y0 x1 y1 <<<"$(extent "$E2E_DIR/headless-screen.ppm")"
  want=("$((left + x0 * width / 640))" "$((top + y0 * height / 480))"
        "$((left + (x1 * width + 639) / 640))" "$((top + (y1 * height + 479) / 480))")
  read -r -a got <<<"$(extent "$E2E_DIR/screen.ppm")"
  for i in 0 1 2 3; do
    [ $((got[i] - want[i])) -le 1 ] && [ $((want[i] - got[i])) -le 1 ] ||
      e2e_fail "the screen's picture lies at ${got[*]} (left top right bottom), not ${want[*]}"
  done
}

# The window shows the headless program's screen after `keys`, at its size.
expect_window() {
  e2e_headless_picture "$keys" "$E2E_DIR/pristine" "$E2E_DIR/expected.ppm"
  e2e_expect_window_shows "$E2E_DIR/expected.ppm"
}

# Waits up to 10 s for the window to lie at "X Y WIDTH HEIGHT" $1.
expect_window_box() {
  local end box=""
  end=$(e2e_deadline 10)
  until box=$(e2e_window_box) && [ "$box" = "$1" ]; do
    e2e_before "$end" || e2e_fail "the window lies at $box (x y width height), not $1"
    sleep 0.05
  done
}

# The arrow key $1, $2 times.
arrows() { printf "{$1}%.0s" $(seq "$2"); }

# Clicks on a cell's last pixel across and first one down, then on another's
# first across and last down: the cursor goes where the arrow keys take it
# from the start (cell 22, 37) to cells 30, 40 and then 12, 50.
expect_clicks_as_arrows() {
  E2E_STEP="a click on cell 30,40 ($1)"
  e2e_type "{Click 209,273}"
  keys+="$(arrows Right 8)$(arrows Down 3)"
  expect_window
  E2E_STEP="a click on cell 12,50 ($1)"
  e2e_type "{Click 77,349}"
  keys+="$(arrows Left 18)$(arrows Down 10)"
  expect_window
}

e2e_start_xvfb "${screen}x24"

# With nothing to manage the windows, the program places its window itself:
# in the middle at first, over the whole screen in full screen.
E2E_STEP="no window manager: the window"
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
expect_window_box "222 38 $opening"
type_keys "l{Enter}e"
expect_window
expect_clicks_as_arrows "1.44 window pixels a screen pixel, no window manager"

E2E_STEP="no window manager: full screen"
type_keys "{Esc}"
e2e_press Alt+Enter
expect_window_box "$full"
type_keys "e"
expect_screen "171 0 1024 768"
expect_clicks_as_arrows "full screen at 1.6, no window manager"

E2E_STEP="no window manager: back from full screen"
e2e_press Alt+Enter
expect_window_box "222 38 $opening"
expect_window
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"

E2E_STEP="no window manager: --fullscreen"
keys=""
e2e_start_editor "$E2E_DIR/world" --fullscreen
e2e_wait_window
expect_window_box "$full"
type_keys "l{Enter}e"
expect_screen "171 0 1024 768"
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"

E2E_STEP="a window manager: the window"
keys=""
e2e_start_window_manager
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
[ "$(e2e_window_size)" = "${opening/ /x}" ] || e2e_fail "the window is $(e2e_window_size), not ${opening/ /x}"
type_keys "l{Enter}e"
expect_window

E2E_STEP="a window manager: full screen"
e2e_press Alt+Enter
expect_window_box "$full"
expect_screen "171 0 1024 768"
expect_clicks_as_arrows "full screen at 1.6, a window manager"
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"

E2E_STEP="a window manager: --fullscreen"
keys=""
e2e_start_editor "$E2E_DIR/world" --fullscreen
e2e_wait_window
expect_window_box "$full"
type_keys "l{Enter}e"
expect_screen "171 0 1024 768"
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"

# --whole: 640 x 480 fits the screen's height once. The picture is the
# headless screen as it is, placed with ImageMagick alone.
E2E_STEP="a window manager: full screen with --whole"
keys=""
E2E_WHOLE=1
e2e_start_editor "$E2E_DIR/world" --whole
e2e_wait_window
[ "$(e2e_window_size)" = "640x480" ] || e2e_fail "the window is $(e2e_window_size) with --whole, not 640x480"
e2e_press Alt+Enter
expect_window_box "$full"
type_keys "l{Enter}e"
e2e_headless_picture "$keys" "$E2E_DIR/pristine" "$E2E_DIR/headless-screen.ppm" 640x480
convert -size "$screen" xc:black "$E2E_DIR/headless-screen.ppm" -geometry +363+144 -composite -depth 8 \
  "ppm:$E2E_DIR/whole.ppm"
e2e_expect_screen_shows "$E2E_DIR/whole.ppm"
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"
