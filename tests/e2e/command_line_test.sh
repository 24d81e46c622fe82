#!/usr/bin/env bash
# The command line of the real binary: --help and --version answer without a
# display; a bad option, scale or folder is one line on standard error and
# exit code 2 before any window opens; FOLDER is where the editor works, and
# FILE starts it in the file's folder with the file's world loaded;
# --scale sizes the window, and --fullscreen starts as well; the window
# shows the program's icon.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_make_demo_world

# Runs the editor without a display: arguments; exit code; first line of
# standard output; standard error
cases=(
  "--help;0;Usage: tharnwold-edit [OPTIONS] [FOLDER | FILE];"
  "--version;0;tharnwold-edit $("$THARN_EDITOR" --version | cut -d' ' -f2);"
  "--frobnicate;2;;tharnwold-edit: unknown option --frobnicate (see tharnwold-edit --help)"
  "--scale 0;2;;tharnwold-edit: --scale takes a number from 1 to 8, not \"0\""
  "$E2E_DIR/nowhere;2;;tharnwold-edit: $E2E_DIR/nowhere: No such folder."
  "$E2E_DIR/world/none.sna;2;;tharnwold-edit: $E2E_DIR/world/none.sna: The file was not found."
  "$E2E_DIR/nowhere/l1.sna;2;;tharnwold-edit: $E2E_DIR/nowhere/l1.sna: No such folder."
)
for entry in "${cases[@]}"; do
  IFS=';' read -r args want_code want_out want_err <<<"$entry"
  E2E_STEP="arguments $args"
  code=0
  # shellcheck disable=SC2086 # the arguments are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$THARN_EDITOR" $args </dev/null \
    >"$E2E_DIR/editor.out" 2>"$E2E_DIR/editor.err" || code=$?
  [ "$code" -eq "$want_code" ] || e2e_fail "exit code $code, not $want_code"
  [ "$(head -n 1 "$E2E_DIR/editor.out")" = "$want_out" ] || e2e_fail "standard output \"$(cat "$E2E_DIR/editor.out")\""
  [ "$(cat "$E2E_DIR/editor.err")" = "$want_err" ] || e2e_fail "standard error \"$(cat "$E2E_DIR/editor.err")\""
done
"$THARN_EDITOR" --version | grep -Eq '^tharnwold-edit [0-9]+\.[0-9]+\.[0-9]+$' || e2e_fail "--version: $("$THARN_EDITOR" --version)"

e2e_start_xvfb
E2E_STEP="FOLDER and --scale 1"
e2e_start_editor "$E2E_DIR/elsewhere" --scale 1 "$E2E_DIR/world"
e2e_wait_window
[ "$(e2e_window_size)" = "640x480" ] || e2e_fail "window size $(e2e_window_size) with --scale 1"
# The window carries the program's icon, 16 x 16 pixels shown 4 times as
# large: its first pixel is the brown frame (0xAA5500), opaque.
icon=$(xprop -notype -id "$E2E_WINDOW" 32c _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*= //' | cut -d, -f1-3 | tr -d ' ')
[ "$icon" = "64,64,$((0xFFAA5500))" ] || e2e_fail "the window's icon starts \"$icon\""
e2e_type "l{Enter}"
e2e_expect_title "$E2E_WINDOW_TITLE - l1.sna"
e2e_type "s{Enter}q"
e2e_expect_exit 0 "q"
[ -f "$E2E_DIR/world/l2.sna" ] || e2e_fail "the save did not go into FOLDER"
[ -z "$(ls -A "$E2E_DIR/elsewhere")" ] || e2e_fail "files in the folder the editor was started in"

E2E_STEP="--fullscreen"
# (With no window manager the editor covers the screen itself, which
# laptop_screen_test.sh looks at; here it starts so and takes keys.)
e2e_start_editor "$E2E_DIR/world" --fullscreen
e2e_wait_window
e2e_type "q"
e2e_expect_exit 0 "q"

E2E_STEP="FILE"
rm -f "$E2E_DIR/world/l2.sna"
e2e_start_editor "$E2E_DIR/elsewhere" "$E2E_DIR/world/l1.sna"
# The title names the file from the first menu on.
e2e_wait_window "$E2E_WINDOW_TITLE - l1.sna"
e2e_expect_title "$E2E_WINDOW_TITLE - l1.sna"
# S saves only with a world loaded: the file's, into the file's folder.
e2e_type "s{Enter}q"
e2e_expect_exit 0 "q"
cmp -s "$E2E_DIR/world/l1.sna" "$E2E_DIR/world/l2.sna" || e2e_fail "FILE's world was not loaded and saved as l2.sna"
[ -z "$(ls -A "$E2E_DIR/elsewhere")" ] || e2e_fail "files in the folder the editor was started in"
