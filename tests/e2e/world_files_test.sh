#!/usr/bin/env bash
# L and S on the demo world through keys typed into the real window: a load
# that fails shows the same screen as the headless program and returns to the
# menu, a load by default name fills the menu's report, and a save under a
# typed name gives back the snapshot byte for byte, which the Spectrum
# snapshot tools still take.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb

e2e_make_demo_world
world="$E2E_DIR/world"

e2e_start_editor "$world"
e2e_wait_window

e2e_type "lnot/here{Enter}"
e2e_headless_picture "lnot/here{Enter}" "$E2E_DIR/pristine" "$E2E_DIR/failed.ppm"
e2e_expect_window_shows "$E2E_DIR/failed.ppm"

e2e_type " l{Enter}"
e2e_headless_picture "lnot/here{Enter} l{Enter}" "$E2E_DIR/pristine" "$E2E_DIR/loaded.ppm"
e2e_expect_window_shows "$E2E_DIR/loaded.ppm"

e2e_type "ssaved{Enter}q"
e2e_expect_exit 0 "q"

[ -f "$world/saved.sna" ] || e2e_fail "S wrote no saved.sna"
cmp -s "$world/saved.sna" "$world/l1.sna" || e2e_fail "saved.sna differs from the l1.sna it was loaded from"
cmp -s "$world/l1.sna" "$E2E_DIR/pristine/l1.sna" || e2e_fail "the template l1.sna changed"
[ "$(ls -A "$world" | sort | tr '\n' ' ')" = "l1.sna saved.sna tharnwld.com " ] ||
  e2e_fail "unexpected files after the save: $(ls -A "$world")"

if command -v snapconv >/dev/null && command -v snapdump >/dev/null; then
  snapdump "$world/saved.sna" | grep -q "Spectrum 48K" || e2e_fail "snapdump does not take saved.sna as a 48K snapshot"
  snapconv "$world/saved.sna" "$E2E_DIR/saved.z80" 2>/dev/null || e2e_fail "snapconv refuses saved.sna"
else
  echo "e2e: snapconv/snapdump missing (fuse-emulator-utils); the snapshot check is skipped" >&2
fi
