#!/usr/bin/env bash
# The Windows editor under Wine, in a private X server: its main menu equals
# the headless program's pixel for pixel; keys typed with xdotool load the
# demo world, edit it and save it under a typed name, and the saved snapshot
# equals the one the Linux headless program saves for the same keys, byte for
# byte; Q ends it with exit code 0.
#
# Run with THARN_EDITOR set to wine_editor.sh, as make test-windows does; the
# headless program and make-demo-world come from a Linux build.
source "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_make_demo_world
world="$E2E_DIR/world"

e2e_start_xvfb
e2e_start_editor "$world"
E2E_STEP="the main menu"
e2e_wait_window
e2e_headless_picture "" "" "$E2E_DIR/menu.ppm"
e2e_expect_window_shows "$E2E_DIR/menu.ppm" 20

# Terrain and object keys on cells next to the start, a walk with arrows and
# letters in both cases, then the saves under names typed as text, one of
# them with an accent.
E2E_STEP="the edits"
edits="l{Enter}emmfh3{Left}{Left}nPPe9{Up}Kd"
e2e_type "$edits"
e2e_headless_picture "$edits" "$E2E_DIR/pristine" "$E2E_DIR/edited.ppm"
e2e_expect_window_shows "$E2E_DIR/edited.ppm"

E2E_STEP="the save"
save="{Esc}sEdited{Enter}séa{Enter}q"
e2e_type "$save"
e2e_expect_exit 0 "q"
[ -f "$world/Edited.sna" ] || e2e_fail "S wrote no Edited.sna: $(ls -A "$world")"
cmp -s "$world/Edited.sna" "$world/l1.sna" && e2e_fail "Edited.sna holds no edit"

headless="$E2E_DIR/headless-save"
cp -a "$E2E_DIR/pristine" "$headless"
(cd "$headless" && "$THARN_RENDER_HEADLESS" "$E2E_DIR/saved.ppm" "$edits$save") \
  >"$E2E_DIR/headless-save.out" 2>&1 || e2e_fail "render-headless failed: $(cat "$E2E_DIR/headless-save.out")"
cmp -s "$world/Edited.sna" "$headless/Edited.sna" ||
  e2e_fail "Edited.sna saved under Wine differs from the headless run's"
# A name typed with an accent: UTF-16 to Windows, which Wine keeps as UTF-8.
[ -f "$world/$(printf '\303\251a.sna')" ] || e2e_fail "S wrote no éa.sna: $(ls -A "$world")"
cmp -s "$world/éa.sna" "$headless/éa.sna" || e2e_fail "éa.sna saved under Wine differs from the headless run's"
[ "$(ls -A "$world" | LC_ALL=C sort | tr '\n' ' ')" = "Edited.sna l1.sna tharnwld.com éa.sna " ] ||
  e2e_fail "unexpected files after the save: $(ls -A "$world")"
