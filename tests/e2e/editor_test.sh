#!/usr/bin/env bash
# The editor on the demo world through keys typed into the real window: the
# opened editor and a walk with letters and arrows look exactly as the
# headless program draws them; a keep or citadel moved with "G" and saved
# with S lands in the snapshot together with the records that name it.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb

e2e_make_demo_world
world="$E2E_DIR/world"

# Block 1 (6098 bytes at 10121) and the shown rows of block 2 (3904 at 16219)
# of a snapshot, as "1 <byte>" and "2 <byte>" lines.
blocks() {
  od -An -v -tu1 -j 10121 -N 6098 "$1" | awk '{ for (i = 1; i <= NF; i++) print 1, $i }'
  od -An -v -tu1 -j 16219 -N 3904 "$1" | awk '{ for (i = 1; i <= NF; i++) print 2, $i }'
}

# The first stronghold that is not a protected cell and whose right-hand
# neighbour is no stronghold of the same domain: "x y".
read -r origin_x origin_y < <(blocks "$world/l1.sna" | awk '
  $1 == 1 { block[nb++] = $2 } $1 == 2 { area[na++] = $2 % 64 }
  END {
    n = split("13 41 46 60 30 8 10 18 27 5 22 37 60 35 34 39 24 22 58 9", p, " ")
    for (k = 1; k < n; k += 2) protected[p[k] "," p[k + 1]] = 1
    for (y = 1; y <= 61; y++)
      for (x = 1; x < 64; x++) {
        i = (y - 1) * 64 + x - 1
        t = block[2194 + i] % 16; u = block[2195 + i] % 16
        if ((t == 1 || t == 7) && !((x "," y) in protected) && u != 1 && u != 7 && area[i] == area[i + 1]) {
          print x, y; exit
        }
      }
  }') || true
[ -n "${origin_x:-}" ] || e2e_fail "the demo world has no movable stronghold"

# Upper-case moves from the start cell (22, 37), so that "K" sets no terrain.
moves_from_start() {
  local x=$1 y=$2 keys=""
  while [ "$x" -gt 22 ]; do keys+="M"; x=$((x - 1)); done
  while [ "$x" -lt 22 ]; do keys+="K"; x=$((x + 1)); done
  while [ "$y" -gt 37 ]; do keys+="P"; y=$((y - 1)); done
  while [ "$y" -lt 37 ]; do keys+="H"; y=$((y + 1)); done
  echo "$keys"
}

e2e_start_editor "$world"
e2e_wait_window

# Load by the default name, open the editor and walk about: letters in both
# cases, arrows, and a wrap over the top edge.
walk="l{Enter}emmPh{Up}{Left}{Right}{Down}pM"
walk+=$(printf 'H%.0s' $(seq 1 37))
e2e_type "$walk"
e2e_headless_picture "$walk" "$E2E_DIR/pristine" "$E2E_DIR/walk.ppm"
e2e_expect_window_shows "$E2E_DIR/walk.ppm"

# Out and in again to stand on the start cell, then the move one cell right.
move="{Esc}e$(moves_from_start "$origin_x" "$origin_y")GMG"
e2e_type "$move"
e2e_headless_picture "$walk$move" "$E2E_DIR/pristine" "$E2E_DIR/moved.ppm"
e2e_expect_window_shows "$E2E_DIR/moved.ppm"

e2e_type "{Esc}s{Enter}q"
e2e_expect_exit 0 "q"
[ -f "$world/l2.sna" ] || e2e_fail "S wrote no l2.sna"

# In the saved world the stronghold's byte stands on its new cell and its
# origin is Plains; the first position of each record run that named the
# origin names the new cell, and nothing else of block 1 before the map has
# changed.
{ blocks "$world/l1.sna"; echo "saved"; blocks "$world/l2.sna"; } | awk -v ox="$origin_x" -v oy="$origin_y" '
  $1 == "saved" { saved = 1; nb = 0; na = 0; next }
  $1 == 1 { if (saved) after[nb++] = $2; else before[nb++] = $2 }
  function first(start, stride, most,   k, p) {
    for (k = 0; k < most && start + k * stride + 1 <= 6097; k++) {
      p = start + k * stride
      if (before[p] == ox - 1 && before[p + 1] == oy) return p
    }
    return -1
  }
  END {
    i = 2194 + (oy - 1) * 64 + ox - 1
    if (after[i + 1] != before[i]) { print "the new cell holds " after[i + 1] ", not " before[i]; exit 1 }
    if (after[i] != 15) { print "the origin holds " after[i] ", not Plains"; exit 1 }
    s = first(210, 4, 451); o = first(1170, 32, 154)
    for (p = 0; p < 2194; p++) {
      want = before[p]
      if (p == s || p == o) want = ox
      if (p == s + 1 || p == o + 1) want = oy
      if (after[p] != want) { print "block-1 offset " p " holds " after[p] ", not " want; exit 1 }
    }
  }' >"$E2E_DIR/check.out" || e2e_fail "the saved world: $(cat "$E2E_DIR/check.out")"

# The same keys on the headless program save the very same snapshot.
headless="$E2E_DIR/headless-save"
cp -a "$E2E_DIR/pristine" "$headless"
(cd "$headless" && "${THARN_RENDER_HEADLESS:?}" "$E2E_DIR/saved.ppm" "$walk$move{Esc}s{Enter}q") \
  >"$E2E_DIR/headless-save.out" 2>&1 || e2e_fail "render-headless failed: $(cat "$E2E_DIR/headless-save.out")"
cmp -s "$world/l2.sna" "$headless/l2.sna" || e2e_fail "l2.sna saved in the window differs from the headless run's"
