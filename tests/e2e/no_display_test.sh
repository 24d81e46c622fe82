#!/usr/bin/env bash
# Without a display the editor says what the graphics device says when it
# could not be opened, and ends with code 1.
source "$(dirname "$0")/lib.sh"
e2e_begin

mkdir -p "$E2E_DIR/folder"
code=0
(cd "$E2E_DIR/folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$THARN_EDITOR") \
  </dev/null >"$E2E_DIR/editor.out" 2>"$E2E_DIR/editor.err" || code=$?

[ "$code" -eq 1 ] || e2e_fail "exit code $code, not 1"
printf 'BGI Error: Graphics not initialized (use InitGraph)\n' >"$E2E_DIR/expected.out"
cmp -s "$E2E_DIR/expected.out" "$E2E_DIR/editor.out" ||
  e2e_fail "standard output is \"$(cat -A "$E2E_DIR/editor.out")\""
