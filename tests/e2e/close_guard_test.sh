#!/usr/bin/env bash
# The window's title names the world's file and marks unsaved edits with a
# "*". Closing the window with unsaved edits asks first in a message box: Esc
# keeps editing, with the window as it was; Return quits with exit code 0.
# Without edits the close ends the editor at once.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_make_demo_world
readonly BOX_TITLE="Unsaved edits"

# Cell (23, 37) holds Downs with an object in the demo world; "d" makes it Mountains.
edit="l{Enter}emd"

E2E_STEP="title before and after the load, and with an edit"
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
e2e_expect_title "$E2E_WINDOW_TITLE"
e2e_type "l{Enter}"
e2e_expect_title "$E2E_WINDOW_TITLE - l1.sna"
e2e_type "emd"
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"

E2E_STEP="close with an unsaved edit, Esc"
e2e_headless_picture "$edit" "$E2E_DIR/pristine" "$E2E_DIR/edited.ppm"
e2e_expect_window_shows "$E2E_DIR/edited.ppm"
e2e_press Close
e2e_wait_box "$BOX_TITLE"
xdotool key Escape
e2e_wait_box_gone "$BOX_TITLE"
sleep 0.3
kill -0 "$E2E_EDITOR_PID" 2>/dev/null || e2e_fail "Esc in the message box ended the editor"
timeout 5 xdotool windowfocus --sync "$E2E_WINDOW" || e2e_fail "the window takes no focus after the box"
e2e_expect_window_shows "$E2E_DIR/edited.ppm"
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"

E2E_STEP="close again, Return"
e2e_press Close
e2e_wait_box "$BOX_TITLE"
xdotool key Return
e2e_expect_exit 0 "Return in the message box"
cmp -s "$E2E_DIR/world/l1.sna" "$E2E_DIR/pristine/l1.sna" || e2e_fail "the world file changed"

E2E_STEP="close without edits"
# The edits quit above left a recovery copy, which the next start would offer
# (recovery_test.sh); this start is to find none.
e2e_forget_recovery
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
e2e_type "l{Enter}em"
e2e_expect_title "$E2E_WINDOW_TITLE - l1.sna"
e2e_press Close
e2e_expect_exit 0 "closing without edits"
