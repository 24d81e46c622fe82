#!/usr/bin/env bash
# A write-protected output is refused, as the original refused it, when the
# editor runs as an ordinary user: S over a 0444 l2.sna shows the failure
# screen and leaves the file alone; a save under another name still works.
# As root (as CI runs) the editor runs as the unprivileged user 65534.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_make_demo_world
world="$E2E_DIR/world"
for folder in "$world" "$E2E_DIR/pristine"; do
  printf 'an old l2.sna' >"$folder/l2.sna"
  chmod 0444 "$folder/l2.sna"
done

# What the user needs: the programs, and folders to work and write in.
mkdir "$E2E_DIR/shots"
e2e_run_as_ordinary_user THARN_EDITOR THARN_RENDER_HEADLESS -- "$world" "$E2E_DIR/pristine" "$E2E_DIR/shots"

e2e_start_editor "$world"
e2e_wait_window

E2E_STEP="S over the protected l2.sna"
e2e_type "l{Enter}s{Enter}"
e2e_headless_picture "l{Enter}s{Enter}" "$E2E_DIR/pristine" "$E2E_DIR/shots/refused.ppm"
e2e_expect_window_shows "$E2E_DIR/shots/refused.ppm"

E2E_STEP="S under another name"
e2e_type " sother{Enter}q"
e2e_expect_exit 0 "q"

[ "$(cat "$world/l2.sna")" = "an old l2.sna" ] || e2e_fail "the protected l2.sna was replaced"
[ "$(stat -c %a "$world/l2.sna")" = 444 ] || e2e_fail "l2.sna lost its protection"
cmp -s "$world/other.sna" "$world/l1.sna" || e2e_fail "other.sna is not the saved world"
[ "$(stat -c %u "$world/other.sna")" = "$E2E_USER" ] || e2e_fail "other.sna does not belong to user $E2E_USER"
[ "$(ls -A "$world" | sort | tr '\n' ' ')" = "l1.sna l2.sna other.sna tharnwld.com " ] ||
  e2e_fail "unexpected files after the saves: $(ls -A "$world")"
