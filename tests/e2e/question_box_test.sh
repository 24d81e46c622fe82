#!/usr/bin/env bash
# A question's message box does not outlive the editor. Killed while the
# "Edits not saved" question is up (SIGKILL, SIGTERM or SIGHUP), or SIGTERM
# while the quit question is up, the editor ends; the box's processes end
# with it, the box goes from the screen, no process keeps the recovery
# slot's lock, and the next start offers the copy again.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_make_demo_world
readonly COPIES="$XDG_STATE_HOME/tharnwold-edit"
# Cell (23, 37) holds Downs with an object in the demo world; "d" makes it Mountains.
readonly EDIT="l{Enter}emd"

# A fresh copy of the demo world in $E2E_DIR/$1.
fresh_folder() {
  rm -rf "${E2E_DIR:?}/$1"
  cp -a "$E2E_DIR/pristine" "$E2E_DIR/$1"
}

# The processes the editor has started (the box's among them).
children() { ps -o pid= --ppid "$E2E_EDITOR_PID" | tr -d ' ' || true; }

# Sends signal $1 to the editor while the box titled $2 is up, and checks
# that the editor, the box and every process it had started are gone, and
# that no lock of the state folder is held.
kill_at_the_question() {
  local signal=$1 box=$2 started pid end
  e2e_wait_box "$box"
  started=$(children)
  [ -n "$started" ] || e2e_fail "the box has no process of its own to check"
  kill -"$signal" "$E2E_EDITOR_PID"
  e2e_wait_exit 10
  [ "$E2E_EXIT_CODE" -ge 128 ] || e2e_fail "the editor ended with $E2E_EXIT_CODE after SIG$signal, not by the signal"
  e2e_wait_box_gone "$box"
  end=$(e2e_deadline 5)
  for pid in $started; do
    while kill -0 "$pid" 2>/dev/null && [ "$(ps -o stat= -p "$pid")" != Z ]; do
      e2e_before "$end" || e2e_fail "the box's process $pid ($(ps -o comm= -p "$pid")) outlived the editor"
      sleep 0.05
    done
  done
  for lock in "$COPIES"/*.lock; do
    [ -e "$lock" ] || continue
    flock -n "$lock" true || e2e_fail "$lock is still held after SIG$signal"
  done
}

# The next start in folder $1 offers the copy, and Return restores it.
offers_the_copy() {
  e2e_start_editor "$E2E_DIR/$1"
  e2e_wait_box "Edits not saved"
  xdotool key Return
  e2e_wait_window "$E2E_WINDOW_TITLE - *l1.sna"
  e2e_type "{Esc}q"
  e2e_expect_exit 0 "q"
}

for signal in KILL TERM HUP; do
  E2E_STEP="SIG$signal at the question of the copy"
  e2e_forget_recovery
  fresh_folder "asked-$signal"
  e2e_start_editor "$E2E_DIR/asked-$signal"
  e2e_wait_window
  e2e_type "$EDIT{Esc}q"
  e2e_expect_exit 0 "q"
  e2e_start_editor "$E2E_DIR/asked-$signal"
  kill_at_the_question "$signal" "Edits not saved"
  E2E_STEP="the start after SIG$signal at the question"
  offers_the_copy "asked-$signal"
done

E2E_STEP="SIGTERM at the quit question"
e2e_forget_recovery
fresh_folder quitting
e2e_start_editor "$E2E_DIR/quitting"
e2e_wait_window
e2e_type "$EDIT"
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"
e2e_press Close
kill_at_the_question TERM "Unsaved edits"
E2E_STEP="the start after SIGTERM at the quit question"
offers_the_copy quitting
