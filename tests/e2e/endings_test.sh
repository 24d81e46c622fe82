#!/usr/bin/env bash
# The ways to end the editor from its main menu, each giving the exit code and
# output the headless program gives for the same keys: q, Q, closing the
# window, and Ctrl+Pause (Ctrl-Break).
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb

# key script | exit code | standard output
cases=(
  "q|0|"
  "Q|0|"
  "x{Close}|0|"
  "{Break}|255|^C"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r script want_code want_out <<<"$entry"
  E2E_STEP="keys \"$script\""
  e2e_start_editor "$E2E_DIR/folder"
  e2e_wait_window
  e2e_type "$script"
  e2e_expect_exit "$want_code" "$script"
  [ "$(cat "$E2E_DIR/editor.out")" = "$want_out" ] ||
    e2e_fail "$script: standard output \"$(cat "$E2E_DIR/editor.out")\", not \"$want_out\""

  e2e_headless_picture "$script" "" "$E2E_DIR/headless.ppm"
  { cat "$E2E_DIR/editor.out"; echo "exit code $E2E_EXIT_CODE"; } >"$E2E_DIR/window.out"
  cmp -s "$E2E_DIR/window.out" "$E2E_DIR/headless.ppm.out" ||
    e2e_fail "$script: the window ends otherwise than the headless program: $(cat "$E2E_DIR/headless.ppm.out")"
done
