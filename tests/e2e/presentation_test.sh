#!/usr/bin/env bash
# The window shows what the headless program draws, pixel for pixel, at the
# size the desktop gives it (E2E_SCALE picks the screen): the first menu, the menu redrawn,
# the editor after cursor moves, the domain view, after a resize, and in full
# screen and back. Between whole repaints only the changed rectangles reach
# the window, so one missed, or painted in the wrong place, shows here.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_window_manager
e2e_make_demo_world
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window

e2e_step "" "the first menu"
e2e_step "x" "the menu redrawn"
e2e_step "l{Enter}e" "the editor opened"
e2e_step "MMPh{Left}{Down}{Down}kkM" "cursor moves"
e2e_step "a" "the domain view"
e2e_step "PPmma" "the domain view moved"

# Resized to a size of another factor, with black beside the screen, and
# moves drawn there.
small="$((540 + 260 * E2E_SCALE))x$((380 + 180 * E2E_SCALE))"
xdotool windowsize --sync "$E2E_WINDOW" "${small%x*}" "${small#*x}"
[ "$(e2e_window_size)" = "$small" ] || e2e_fail "the window did not take the size $small"
e2e_step "" "resized to $small" "$small"
e2e_step "HHa{Right}" "moves after the resize" "$small"

screen=${E2E_SCREEN_SIZE%x*}
e2e_step "{Alt+Enter}" "full screen" "$screen"
[ "$(e2e_window_size)" = "$screen" ] || e2e_fail "full screen is $(e2e_window_size), not $screen"
e2e_step "a{Up}{Up}" "moves in full screen" "$screen"
e2e_step "{Alt+Enter}" "back from full screen" "$small"
e2e_step "{Esc}x" "the menu after it all" "$small"

e2e_type "q"
e2e_expect_exit 0 "q"
