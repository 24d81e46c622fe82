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

user=$(id -u)
if [ "$user" -eq 0 ]; then
  command -v setpriv >/dev/null || e2e_fail "setpriv (util-linux) is missing"
  user=65534
  E2E_RUN_AS=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
  # What the user needs: the programs, and folders to work and write in.
  mkdir "$E2E_DIR/bin" "$E2E_DIR/shots"
  cp "$THARN_EDITOR" "$THARN_RENDER_HEADLESS" "$E2E_DIR/bin/"
  THARN_EDITOR="$E2E_DIR/bin/$(basename "$THARN_EDITOR")"
  THARN_RENDER_HEADLESS="$E2E_DIR/bin/$(basename "$THARN_RENDER_HEADLESS")"
  chmod 755 "$E2E_DIR" "$E2E_DIR/bin"
  chown -R "$user:$user" "$world" "$E2E_DIR/pristine" "$E2E_DIR/shots"
else
  mkdir "$E2E_DIR/shots"
fi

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
[ "$(stat -c %u "$world/other.sna")" = "$user" ] || e2e_fail "other.sna does not belong to user $user"
[ "$(ls -A "$world" | sort | tr '\n' ' ')" = "l1.sna l2.sna other.sna tharnwld.com " ] ||
  e2e_fail "unexpected files after the saves: $(ls -A "$world")"
