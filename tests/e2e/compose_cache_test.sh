#!/usr/bin/env bash
# Xlib's compiled Compose table: an ordinary user's first start leaves it in
# the editor's cache folder, for the user alone; the next start reads it
# there instead of compiling it again; and the emulator F5 starts does not
# inherit the variable that pointed Xlib there. (Xlib keeps no such cache
# for root, so as root the editor runs as "nobody".)
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb 1024x768x24
e2e_make_demo_world
export HOME="$E2E_DIR/home" LANG=C.UTF-8
unset XCOMPOSECACHE XDG_CACHE_HOME LC_ALL
mkdir -p "$HOME" "$XDG_STATE_HOME"
e2e_run_as_ordinary_user THARN_EDITOR -- "$HOME" "$XDG_STATE_HOME" "$E2E_DIR/world"
cache="$HOME/.cache/tharnwold-edit/x11-compose"

# The emulator: writes down the environment it was started with.
record="$HOME/emulator.env"
cat >"$E2E_DIR/record-environment" <<SCRIPT
#!/bin/sh
env >"$record"
SCRIPT
chmod 755 "$E2E_DIR/record-environment"

E2E_STEP="the first start compiles the table into the cache folder"
e2e_start_editor "$E2E_DIR/world" --play-sna "$E2E_DIR/record-environment %f"
e2e_wait_window
tables=("$cache"/*)
[ -f "${tables[0]}" ] && [ "${#tables[@]}" = 1 ] || e2e_fail "no compiled table in $cache: $(ls -la "$cache" 2>&1)"
[ -s "${tables[0]}" ] || e2e_fail "the compiled table is empty"
[ "$(stat -c %a "$cache")" = 700 ] || e2e_fail "the cache folder is $(stat -c %a "$cache"), not 700"
written=$(stat -c %Y.%y "${tables[0]}")

E2E_STEP="F5's emulator gets the environment the editor was given"
e2e_type "l{Enter}e{F5}"
end=$(e2e_deadline 10)
until [ -s "$record" ]; do
  e2e_before "$end" || e2e_fail "the emulator did not start"
  sleep 0.05
done
grep -q "^HOME=$HOME\$" "$record" || e2e_fail "the emulator's environment is not the editor's"
! grep -q '^XCOMPOSECACHE=' "$record" || e2e_fail "the emulator inherited $(grep XCOMPOSECACHE "$record")"
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"

E2E_STEP="the next start reads the table"
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
e2e_type "q"
e2e_expect_exit 0 "q"
[ "$(stat -c %Y.%y "${tables[0]}")" = "$written" ] || e2e_fail "the table was compiled again"
