#!/usr/bin/env bash
# The emulators' configuration file, tharnwold-edit.conf, when it is no
# regular file: a FIFO with no writer, or a link to /dev/zero. Neither holds
# `tharnwold play` nor the editor's start, neither takes memory without end:
# one line names the file, and the default emulators play.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_make_demo_world
export XDG_CONFIG_HOME="$E2E_DIR/config"
conf="$XDG_CONFIG_HOME/tharnwold-edit/tharnwold-edit.conf"
mkdir -p "$(dirname "$conf")" "$E2E_DIR/bin"
# The default snapshot emulator, as found on PATH: it notes that it played.
cat >"$E2E_DIR/bin/fuse-sdl" <<EOF
#!/bin/sh
echo played >"$E2E_DIR/played"
EOF
chmod +x "$E2E_DIR/bin/fuse-sdl"
export PATH="$E2E_DIR/bin:$PATH"
line="$conf: That is not a regular file. The default emulators are used."
e2e_start_xvfb

for kind in fifo zero; do
  rm -f "$conf" "$E2E_DIR/played"
  case $kind in
    fifo) mkfifo "$conf" ;;
    zero) ln -s /dev/zero "$conf" ;;
  esac

  E2E_STEP="tharnwold play with a $kind as the configuration"
  status=0
  (cd "$E2E_DIR/world" && timeout 20 "${THARN_CLI:?}" play l1.sna) \
    >"$E2E_DIR/play.out" 2>"$E2E_DIR/play.err" || status=$?
  [ "$status" -ne 124 ] || e2e_fail "tharnwold play waited on the configuration file"
  [ "$status" -eq 0 ] || e2e_fail "tharnwold play ended with $status: $(cat "$E2E_DIR/play.err")"
  [ "$(cat "$E2E_DIR/play.err")" = "tharnwold: $line" ] || e2e_fail "play said: $(cat "$E2E_DIR/play.err")"
  [ -f "$E2E_DIR/played" ] || e2e_fail "the default emulator did not play"

  E2E_STEP="the editor's start with a $kind as the configuration"
  e2e_start_editor "$E2E_DIR/world"
  e2e_wait_window
  e2e_type "q"
  e2e_expect_exit 0 "q"
  [ "$(cat "$E2E_DIR/editor.err")" = "tharnwold-edit: $line" ] ||
    e2e_fail "the editor said: $(cat "$E2E_DIR/editor.err")"
done
