#!/usr/bin/env bash
# Clicks and drags with the mouse in the window do what the headless program
# does with the same pointer script, through the window's scale and through
# the letterbox of full screen: a menu line clicked, the cursor moved by a
# click, paint strokes with the right button and with Shift and the left
# one, a key chosen on the legend, the map's views on F2, and an undo.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_window_manager
e2e_make_demo_world
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window

e2e_step "{Click 200,156}{Enter}" "the menu's L line clicked"
e2e_step "{Click 300,141}" "the menu's E line clicked"
e2e_step "{Click 100,100}" "a click moves the cursor"
e2e_step "d{Drag R 30,30 80,30 80,60}" "a paint stroke with the right button"
e2e_step "{Click 460,40}{Drag Shift+L 150,150 150,200}" "Forest chosen on the legend, painted with Shift"
e2e_step "{Ctrl+z}" "the last stroke undone"
e2e_step "{F2}" "object marks"
e2e_step "{F2}" "domain borders"

screen=${E2E_SCREEN_SIZE%x*}
e2e_step "{Alt+Enter}" "full screen" "$screen"
[ "$(e2e_window_size)" = "$screen" ] || e2e_fail "full screen is $(e2e_window_size), not $screen"
e2e_step "{F2}{Drag R 300,300 340,320}{Click 10,10}" "a stroke and a click in the letterboxed screen" "$screen"
e2e_step "{Alt+Enter}{Esc}" "back at the menu"

e2e_type "q"
e2e_expect_exit 0 "q"
