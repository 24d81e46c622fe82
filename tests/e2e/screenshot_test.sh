#!/usr/bin/env bash
# PrintScreen saves the screen as a 640x480 PNG under the first free name of
# the folder the editor works in, prints that name, and gives the program no
# key: the picture equals the headless program's screen for the same keys.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_make_demo_world
world="$E2E_DIR/world"
: >"$world/tharnwold-0001.png"  # taken: the next free number is used

# Given as FOLDER, from elsewhere: the pictures go to the world's folder.
e2e_start_editor "$E2E_DIR/elsewhere" "$world"
e2e_wait_window
e2e_type "l{Enter}e"
e2e_headless_picture "l{Enter}e" "$E2E_DIR/pristine" "$E2E_DIR/editor.ppm"
e2e_expect_window_shows "$E2E_DIR/editor.ppm"
e2e_press Print
end=$(e2e_deadline 10)
until [ -s "$world/tharnwold-0002.png" ] && grep -q . "$E2E_DIR/editor.out"; do
  e2e_before "$end" || e2e_fail "no tharnwold-0002.png within 10 s"
  sleep 0.05
done
# Print gave the program no key: Esc and q leave the editor and the program.
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"

# Started elsewhere, the path printed is the picture's full path (Windows'
# own under Wine).
printed=$(tr -d '\r' <"$E2E_DIR/editor.out")
if [ -n "${THARN_EDITOR_EXE:-}" ]; then
  case "$printed" in
    [A-Z]:\\*\\world\\tharnwold-0002.png) ;;
    *) e2e_fail "standard output is \"$printed\", not the picture's full path" ;;
  esac
else
  [ "$printed" = "$world/tharnwold-0002.png" ] || e2e_fail "standard output is \"$printed\", not the picture's full path"
fi
[ "$(identify -format '%wx%h' "$world/tharnwold-0002.png")" = "640x480" ] || e2e_fail "the picture is not 640x480"
[ -z "$(ls -A "$E2E_DIR/elsewhere")" ] || e2e_fail "files in the folder the editor was started in"
convert "$world/tharnwold-0002.png" -depth 8 "ppm:$E2E_DIR/shot.ppm"
e2e_headless_picture "l{Enter}e" "$E2E_DIR/pristine" "$E2E_DIR/screen.ppm" 640x480
differ=$(compare -metric AE "$E2E_DIR/shot.ppm" "$E2E_DIR/screen.ppm" null: 2>&1) || true
[ "$differ" = "0" ] || e2e_fail "the picture differs from the headless screen in $differ pixels"
