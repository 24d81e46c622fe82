#!/usr/bin/env bash
# Without a display the editor says what the graphics device says when it
# could not be opened, and ends with code 1. Standard error gets one line
# that says what is needed, and nothing of the display probe's own messages
# (libwayland's about XDG_RUNTIME_DIR among them).
source "$(dirname "$0")/lib.sh"
e2e_begin

mkdir -p "$E2E_DIR/folder"
code=0
(cd "$E2E_DIR/folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR timeout 20 "$THARN_EDITOR") \
  </dev/null >"$E2E_DIR/editor.out" 2>"$E2E_DIR/editor.err" || code=$?

[ "$code" -eq 1 ] || e2e_fail "exit code $code, not 1"
printf 'BGI Error: Graphics not initialized (use InitGraph)\n' >"$E2E_DIR/expected.out"
cmp -s "$E2E_DIR/expected.out" "$E2E_DIR/editor.out" ||
  e2e_fail "standard output is \"$(cat -A "$E2E_DIR/editor.out")\""
printf '%s\n' "tharnwold-edit: cannot open a window (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs a graphical desktop (X11 or Wayland)." \
  >"$E2E_DIR/expected.err"
cmp -s "$E2E_DIR/expected.err" "$E2E_DIR/editor.err" ||
  e2e_fail "standard error is \"$(cat -A "$E2E_DIR/editor.err")\""
