#!/usr/bin/env bash
# The region keys in the window: a mark dragged with Ctrl and the left
# button shows what F3 and the arrow keys it stands for show in the headless
# program, and so do the copy, the turn, the paste, the cut and the fill
# after it; the title gives the reasons for the cells a paste kept.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_window_manager
e2e_make_demo_world
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window

# Types $1 in the window, and compares it with the headless program that
# typed $2 instead: the keys $1 stands for. $3 names the step.
region_step() {
  E2E_STEP="$3 (window \"$1\", headless \"$E2E_KEYS$2\", scale $E2E_SCALE)"
  e2e_type "$1"
  E2E_KEYS+=$2
  e2e_headless_picture "$E2E_KEYS" "$E2E_DIR/pristine" "$E2E_DIR/expected.ppm"
  e2e_expect_window_shows "$E2E_DIR/expected.ppm"
}
# $2 presses of the named key $1.
times() { local k; for ((k = 0; k < $2; ++k)); do printf '{%s}' "$1"; done; }

e2e_step "{Click 200,156}{Enter}{Click 300,141}" "l1.sna loaded, the editor opened"
# Pixels (100, 100), (130, 100) and (130, 120) lie in cells (15, 15), (19, 15)
# and (19, 18); the cursor starts on (22, 37).
region_step "{Drag Ctrl+L 100,100 130,100 130,120}" \
  "$(times Left 7)$(times Up 22){F3}$(times Right 4)$(times Down 3)" "a mark dragged with Ctrl"
e2e_step "{Ctrl+c}" "the mark copied"
region_step "{Click 200,200}" "$(times Right 10)$(times Down 11)" "a click moves the cursor"
e2e_step "{F6}{Ctrl+v}" "pasted, mirrored left to right"
region_step "{Click Ctrl+L 207,200}" "{Right}{F3}" "a mark of one cell, by a Ctrl click"
e2e_step "{Right}{Ctrl+x}" "two cells cut"
e2e_step "n{Left}{F4}" "a stretch filled"
e2e_step "{Ctrl+z}" "the fill undone"

# Back on the protected start cell: a paste there keeps it, and says so.
e2e_step "{Esc}E{Ctrl+v}" "pasted on the start cell"
end=$(e2e_deadline 10)
until [[ $(xdotool getwindowname "$E2E_WINDOW") == "$E2E_WINDOW_TITLE - *l1.sna - "*" kept: "*protected* ]]; do
  e2e_before "$end" || e2e_fail "the title is \"$(xdotool getwindowname "$E2E_WINDOW")\", without the kept cells"
  sleep 0.05
done
e2e_step "{Up}" "the next key takes the message away"
e2e_expect_title "$E2E_WINDOW_TITLE - *l1.sna"

e2e_type "{Esc}q"
e2e_expect_exit 0 "q"
