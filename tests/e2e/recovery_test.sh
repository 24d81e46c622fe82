#!/usr/bin/env bash
# Edits that were not saved outlive the program's end: Q and kill -9 leave a
# recovery copy, and the next start in the same folder asks in a message box
# whether to restore it. Return restores (S then saves what saving the edits
# directly saves), Esc discards, and a box closed by its close button keeps
# the copy for the next start to ask again. Ctrl+Z undoing the edits takes the
# copy away. A save before Q, another folder, and a copy that a running editor
# holds ask nothing; a second editor in a folder keeps a copy of its own, and a
# clean end leaves no file in the state folder.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_make_demo_world
readonly BOX_TITLE="Edits not saved"
COPIES="$XDG_STATE_HOME/tharnwold-edit"
# Under Wine (make test-windows) the copies are in the prefix's %LOCALAPPDATA%.
if [ -n "${THARN_EDITOR_EXE:-}" ]; then
  COPIES=$(echo "${WINEPREFIX:?}"/drive_c/users/*/AppData/Local)/tharnwold-edit
fi
readonly COPIES

# The editor's window shows the menu and no question comes.
expect_no_question() {
  e2e_wait_window
  sleep 0.5
  [ -z "$(e2e_find_box "$BOX_TITLE")" ] || e2e_fail "a question came"
}

copies() { ls "$COPIES" 2>/dev/null | grep -c '\.recovery$' || true; }

# The answer Discard: Esc, where Esc is the box's No. Windows tells Esc from
# the close button not at all, so there Esc keeps the copy as closing does,
# and Discard is Tab from Restore and Space.
discard() {
  if [ -n "${THARN_EDITOR_EXE:-}" ]; then xdotool key Tab space; else xdotool key Escape; fi
}

# A fresh copy of the demo world in $E2E_DIR/$1.
fresh_folder() {
  rm -rf "${E2E_DIR:?}/$1"
  cp -a "$E2E_DIR/pristine" "$E2E_DIR/$1"
}

# Cell (23, 37) holds Downs with an object in the demo world; "d" makes it Mountains.
readonly EDIT="l{Enter}emd"

E2E_STEP="Ctrl+Z and Ctrl+Y: the title's * and the copy follow"
fresh_folder undone
e2e_start_editor "$E2E_DIR/undone"
e2e_wait_window
e2e_type "$EDIT"
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"
[ "$(copies)" -eq 1 ] || e2e_fail "no recovery copy while there are unsaved edits"
e2e_press Ctrl+Z
e2e_expect_title "$E2E_WINDOW_TITLE - l1.sna"
[ "$(copies)" -eq 0 ] || e2e_fail "the copy stayed when the edit was undone"
e2e_press Ctrl+Y
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"
e2e_press Ctrl+Z
e2e_expect_title "$E2E_WINDOW_TITLE - l1.sna"
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 0 ] || e2e_fail "Q without unsaved edits left a copy"

E2E_STEP="the edits saved directly"
fresh_folder direct
e2e_start_editor "$E2E_DIR/direct"
e2e_wait_window
e2e_type "$EDIT{Esc}s{Enter}q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 0 ] || e2e_fail "a save then Q left a recovery copy"
[ -z "$(ls -A "$COPIES")" ] || e2e_fail "a clean end left files in the state folder: $(ls -A "$COPIES")"

E2E_STEP="Q with unsaved edits, then Return at the next start"
fresh_folder world
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
e2e_type "$EDIT{Esc}q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 1 ] || e2e_fail "Q with unsaved edits left no recovery copy"
e2e_start_editor "$E2E_DIR/world"
# The question takes the keyboard itself, with no window manager to give it:
# Return answers it with no focusing by hand. (Wine's boxes are Wine's own.)
if [ -z "${THARN_EDITOR_EXE:-}" ]; then
  end=$(e2e_deadline 10)
  while box=$(e2e_find_box "$BOX_TITLE"); [ -z "$box" ] || [ "$(xdotool getwindowfocus 2>/dev/null)" != "$((box))" ]; do
    e2e_before "$end" ||
      e2e_fail "the question did not take the keyboard (it is with $(xdotool getwindowfocus getwindowname 2>&1))"
    sleep 0.05
  done
else
  e2e_wait_box "$BOX_TITLE"
fi
xdotool key Return
e2e_wait_window "$E2E_WINDOW_TITLE - *l1.sna"
e2e_type "s{Enter}q"
e2e_expect_exit 0 "q"
cmp -s "$E2E_DIR/world/l2.sna" "$E2E_DIR/direct/l2.sna" || e2e_fail "the restored edits saved other bytes"
[ "$(copies)" -eq 0 ] || e2e_fail "the save left the recovery copy"

E2E_STEP="kill -9 with unsaved edits, then Return"
fresh_folder killed
e2e_start_editor "$E2E_DIR/killed"
e2e_wait_window
e2e_type "$EDIT"
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"
kill -9 "$E2E_EDITOR_PID"
wait "$E2E_EDITOR_PID" 2>/dev/null || true
E2E_EDITOR_PID=""
e2e_start_editor "$E2E_DIR/killed"
e2e_wait_box "$BOX_TITLE"
xdotool key Return
e2e_wait_window "$E2E_WINDOW_TITLE - *l1.sna"
e2e_type "s{Enter}q"
e2e_expect_exit 0 "q"
cmp -s "$E2E_DIR/killed/l2.sna" "$E2E_DIR/direct/l2.sna" || e2e_fail "the edits restored after kill -9 saved other bytes"

E2E_STEP="the question's box closed by its close button keeps the copy"
fresh_folder closed
e2e_start_editor "$E2E_DIR/closed"
e2e_wait_window
e2e_type "$EDIT{Esc}q"
e2e_expect_exit 0 "q"
e2e_start_editor "$E2E_DIR/closed"
e2e_wait_box "$BOX_TITLE"
"${THARN_SEND_CLOSE:?}" "$E2E_BOX" || e2e_fail "cannot send the close request to the box"
e2e_wait_box_gone "$BOX_TITLE"
e2e_wait_window "$E2E_WINDOW_TITLE"
e2e_type "q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 1 ] || e2e_fail "the closed box lost the copy"
if [ -n "${THARN_EDITOR_EXE:-}" ]; then
  e2e_start_editor "$E2E_DIR/closed"
  e2e_wait_box "$BOX_TITLE"
  xdotool key Escape
  e2e_wait_box_gone "$BOX_TITLE"
  e2e_wait_window "$E2E_WINDOW_TITLE"
  e2e_type "q"
  e2e_expect_exit 0 "q"
  [ "$(copies)" -eq 1 ] || e2e_fail "Esc, which Windows takes for closing the box, lost the copy"
fi
e2e_start_editor "$E2E_DIR/closed"
e2e_wait_box "$BOX_TITLE"
discard
e2e_wait_box_gone "$BOX_TITLE"
e2e_wait_window
e2e_type "q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 0 ] || e2e_fail "Discard at the second asking left the copy"

E2E_STEP="Esc discards, and the next start asks nothing"
fresh_folder discarded
e2e_start_editor "$E2E_DIR/discarded"
e2e_wait_window
e2e_type "$EDIT{Esc}q"
e2e_expect_exit 0 "q"
e2e_start_editor "$E2E_DIR/discarded"
e2e_wait_box "$BOX_TITLE"
discard
e2e_wait_box_gone "$BOX_TITLE"
expect_no_question
e2e_expect_title "$E2E_WINDOW_TITLE"
e2e_type "q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 0 ] || e2e_fail "Esc left the recovery copy"
e2e_start_editor "$E2E_DIR/discarded"
expect_no_question
e2e_type "q"
e2e_expect_exit 0 "q"

E2E_STEP="a clean save then Q asks nothing"
e2e_start_editor "$E2E_DIR/direct"
expect_no_question
e2e_type "q"
e2e_expect_exit 0 "q"

E2E_STEP="another folder asks nothing"
fresh_folder left
e2e_start_editor "$E2E_DIR/left"
e2e_wait_window
e2e_type "$EDIT{Esc}q"
e2e_expect_exit 0 "q"
fresh_folder other
e2e_start_editor "$E2E_DIR/other"
expect_no_question
e2e_type "q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 1 ] || e2e_fail "the other folder's start touched the copy"

# Each start under Wine ends the Wine server, and every program with it.
[ -z "${THARN_EDITOR_EXE:-}" ] || exit 0

E2E_STEP="a copy that a running editor holds"
e2e_start_editor "$E2E_DIR/left"
e2e_wait_box "$BOX_TITLE"
xdotool key Return
e2e_wait_window "$E2E_WINDOW_TITLE - *l1.sna"
first_pid=$E2E_EDITOR_PID
first_window=$E2E_WINDOW
first_copy=$(ls "$COPIES"/*.recovery)
before=$(md5sum < "$first_copy")
e2e_start_editor "$E2E_DIR/left"
expect_no_question
e2e_type "$EDIT{Esc}"
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"
e2e_type "q"
e2e_expect_exit 0 "q"
[ "$(md5sum < "$first_copy")" = "$before" ] || e2e_fail "the second editor changed the first one's copy"
[ "$(copies)" -eq 2 ] || e2e_fail "the second editor kept no copy of its own"
E2E_EDITOR_PID=$first_pid
E2E_WINDOW=$first_window
timeout 5 xdotool windowfocus --sync "$E2E_WINDOW" || e2e_fail "the first window takes no focus"
e2e_type "q"
e2e_expect_exit 0 "q"
[ "$(copies)" -eq 2 ] || e2e_fail "Q with the restored edits left no copy"
