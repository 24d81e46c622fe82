#!/usr/bin/env bash
# Waiting at the main menu, the editor sleeps: under 5% of one core.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_editor "$E2E_DIR/folder"
e2e_wait_window
sleep 0.5  # let the start-up settle

readonly seconds=3
hz=$(getconf CLK_TCK)
before=$(e2e_cpu_ticks)
sleep "$seconds"
after=$(e2e_cpu_ticks)
used=$((after - before))
limit=$((hz * seconds * 5 / 100))
echo "idle CPU: $used ticks of $((hz * seconds)) in $seconds s (limit $limit)"
[ "$used" -le "$limit" ] || e2e_fail "the editor used $used ticks waiting $seconds s (limit $limit)"

e2e_type "q"
e2e_wait_exit
