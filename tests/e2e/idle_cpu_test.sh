#!/usr/bin/env bash
# Waiting at the main menu, the editor sleeps: under 5% of one core.
source "$(dirname "$0")/lib.sh"
e2e_begin
readonly seconds=3
hz=$(getconf CLK_TCK)
e2e_menu_idle_ticks "$seconds"
used=$E2E_IDLE_TICKS
limit=$((hz * seconds * 5 / 100))
echo "idle CPU: $used ticks of $((hz * seconds)) in $seconds s (limit $limit)"
[ "$used" -le "$limit" ] || e2e_fail "the editor used $used ticks waiting $seconds s (limit $limit)"

e2e_type "q"
e2e_wait_exit
