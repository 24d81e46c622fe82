#!/usr/bin/env bash
# F5's folder is scratch: an emulator that writes beside the played file (a
# save of the game, a folder of saves, links out of it) leaves nothing behind
# once it ends, and what the links lead to stays. Meanwhile the editor waits
# for a key: the watcher of the emulator is collected as it ends, no zombie
# waits for the next key, and the idle editor is woken for it once at most.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_make_demo_world
export TMPDIR="$E2E_DIR/tmp"
mkdir -p "$TMPDIR" "$E2E_DIR/outside/deep"
echo mine >"$E2E_DIR/outside/keep.txt"
echo "mine too" >"$E2E_DIR/outside/deep/keep.txt"
cat >"$E2E_DIR/emulator" <<EOF
#!/bin/sh
cd "\$(dirname "\$1")" || exit 1
echo saved >SAVEGAME.DAT
mkdir -p SAVES/OLD && echo old >SAVES/OLD/GAME.DAT
ln -s "$E2E_DIR/outside/keep.txt" to-file
ln -s "$E2E_DIR/outside/deep" SAVES/to-folder
touch "$E2E_DIR/played"
sleep 3
EOF
chmod +x "$E2E_DIR/emulator"

# The editor's voluntary context switches so far: one for every wait that
# woke.
wakes() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$E2E_EDITOR_PID/status"; }
zombies() { ps -o stat= --ppid "$E2E_EDITOR_PID" | grep -c '^Z' || true; }

E2E_STEP="F5, and an emulator that writes beside the played file"
e2e_start_editor "$E2E_DIR/world" --play-sna "$E2E_DIR/emulator %f"
e2e_wait_window
e2e_type "l{Enter}{F5}"
end=$(e2e_deadline 10)
until [ -f "$E2E_DIR/played" ]; do
  e2e_before "$end" || e2e_fail "the emulator did not start"
  sleep 0.05
done
# The editor's own short waits after a key are over (a second on): it waits
# for the next key alone.
sleep 1.5
before=$(wakes)
end=$(e2e_deadline 10)
while compgen -G "$TMPDIR/tharnwold-play-*" >/dev/null; do
  e2e_before "$end" || e2e_fail "the played file's folder stayed: $(find "$TMPDIR")"
  sleep 0.1
done
sleep 1
[ "$(zombies)" -eq 0 ] || e2e_fail "the emulator's watcher waits as a zombie: $(ps -o pid=,stat=,comm= --ppid "$E2E_EDITOR_PID")"
woken=$(($(wakes) - before))
echo "the editor woke $woken times while the emulator ended"
[ "$woken" -le 1 ] || e2e_fail "the idle editor woke $woken times for the emulator's end"
[ "$(cat "$E2E_DIR/outside/keep.txt")" = mine ] || e2e_fail "a file a link led to is gone"
[ "$(cat "$E2E_DIR/outside/deep/keep.txt")" = "mine too" ] || e2e_fail "a folder a link led to lost its file"
[ -z "$(ls -A "$TMPDIR")" ] || e2e_fail "left in the temporary folder: $(ls -A "$TMPDIR")"
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"
