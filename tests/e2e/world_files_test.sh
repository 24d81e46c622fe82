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
# libspectrum, and GLib with it, comes in only when a .z80 or .szx is touched.
! grep -q libspectrum "/proc/$E2E_EDITOR_PID/maps" || e2e_fail "libspectrum is loaded at the menu"

e2e_type "lnot/here{Enter}"
e2e_headless_picture "lnot/here{Enter}" "$E2E_DIR/pristine" "$E2E_DIR/failed.ppm"
e2e_expect_window_shows "$E2E_DIR/failed.ppm"

e2e_type " l{Enter}"
e2e_headless_picture "lnot/here{Enter} l{Enter}" "$E2E_DIR/pristine" "$E2E_DIR/loaded.ppm"
e2e_expect_window_shows "$E2E_DIR/loaded.ppm"

# Text input outside ASCII: the window types code page 437 as the headless
# program's key script does, the euro (which the code page lacks) types
# nothing, and a name saved with an accent is UTF-8 on the disk. (Letters
# in lower case only: xdotool types a capital beyond ASCII as its small
# letter.)
E2E_STEP="accented names"
e2e_type "séa{Enter}lñü€é"
e2e_headless_picture "lnot/here{Enter} l{Enter}séa{Enter}lñü€é" "$E2E_DIR/pristine" "$E2E_DIR/accents.ppm"
e2e_expect_window_shows "$E2E_DIR/accents.ppm"
e2e_type "{Enter} "

e2e_type "ssaved{Enter}q"
e2e_expect_exit 0 "q"
[ -f "$world/$(printf '\303\251a.sna')" ] || e2e_fail "S wrote no éa.sna in UTF-8: $(ls -A "$world")"
cmp -s "$world/éa.sna" "$world/l1.sna" || e2e_fail "éa.sna differs from the l1.sna it was loaded from"

[ -f "$world/saved.sna" ] || e2e_fail "S wrote no saved.sna"
cmp -s "$world/saved.sna" "$world/l1.sna" || e2e_fail "saved.sna differs from the l1.sna it was loaded from"
cmp -s "$world/l1.sna" "$E2E_DIR/pristine/l1.sna" || e2e_fail "the template l1.sna changed"
[ "$(ls -A "$world" | LC_ALL=C sort | tr '\n' ' ')" = "l1.sna saved.sna tharnwld.com éa.sna " ] ||
  e2e_fail "unexpected files after the save: $(ls -A "$world")"

if command -v snapconv >/dev/null && command -v snapdump >/dev/null; then
  snapdump "$world/saved.sna" | grep -q "Spectrum 48K" || e2e_fail "snapdump does not take saved.sna as a 48K snapshot"
  snapconv "$world/saved.sna" "$E2E_DIR/saved.z80" 2>/dev/null || e2e_fail "snapconv refuses saved.sna"
  E2E_STEP="a .z80 at the start"
  e2e_start_editor "$E2E_DIR" saved.z80
  e2e_wait_window "$E2E_WINDOW_TITLE - saved.z80"
  # Read by libspectrum in a child process of its own: the editor itself
  # never holds the library, nor its GLib.
  ! grep -q libspectrum "/proc/$E2E_EDITOR_PID/maps" || e2e_fail "libspectrum is loaded in the editor itself"
  e2e_type "q"
  e2e_expect_exit 0 "q"
else
  echo "e2e: snapconv/snapdump missing (fuse-emulator-utils); the snapshot check is skipped" >&2
fi
