#!/usr/bin/env bash
# F5 with the real emulators: Fuse shows the demo snapshot's map and DOSBox
# the demo executable's, each as the program inside the file draws it from
# the world in memory, so that a change made in the editor shows in the
# emulator's picture, where the edited cells are and nowhere else. Fuse and
# DOSBox are found on PATH, as the editor's defaults find them; the played
# file's folder goes when the emulator ends.
source "$(dirname "$0")/lib.sh"
for program in fuse-sdl dosbox; do
  command -v "$program" >/dev/null || { echo "SKIP: $program is missing"; exit 77; }
done
e2e_begin
e2e_start_xvfb 1024x768x24
e2e_make_demo_world
export HOME="$E2E_DIR/home" TMPDIR="$E2E_DIR/tmp" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$TMPDIR"

# The emulator's window, named like $1, once it shows; its picture goes to $2
# as soon as two pictures a moment apart are the same (the program has drawn).
shoot_emulator() {
  local name=$1 picture=$2 window="" end
  end=$(e2e_deadline 20)
  until [ -n "$window" ]; do
    e2e_before "$end" || e2e_fail "no $name window within 20 s"
    sleep 0.2
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
  done
  EMULATOR_WINDOW=$window
  : >"$picture.before"
  until xwd -id "$window" -silent | convert xwd:- -depth 8 "ppm:$picture" 2>/dev/null &&
    cmp -s "$picture" "$picture.before"; do
    e2e_before "$end" || e2e_fail "the $name window kept changing for 20 s"
    cp "$picture" "$picture.before" 2>/dev/null || true
    sleep 0.5
  done
}

# Ends the emulator of EMULATOR_WINDOW by its process, then waits for the
# played file's folder to go.
end_emulator() {
  local pid end
  pid=$(xdotool getwindowpid "$EMULATOR_WINDOW")
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  played_folder_goes
}

played_folder_goes() {
  local end
  end=$(e2e_deadline 10)
  while compgen -G "$TMPDIR/tharnwold-play-*" >/dev/null; do
    e2e_before "$end" || e2e_fail "the played file's folder is still there: $(ls "$TMPDIR")"
    sleep 0.1
  done
}

# Pixels that differ between the same crop ($3, WxH+X+Y) of pictures $1 and $2.
differing() {
  convert "$1" -crop "$3" +repage "$E2E_DIR/crop-a.ppm"
  convert "$2" -crop "$3" +repage "$E2E_DIR/crop-b.ppm"
  compare -metric AE "$E2E_DIR/crop-a.ppm" "$E2E_DIR/crop-b.ppm" null: 2>&1 || true
}

# Shows the map: light and dark pixels, in that crop ($2) of picture $1, both plenty.
shows_a_map() {
  local colours
  colours=$(convert "$1" -crop "$2" +repage -format %k info:)
  [ "$colours" -ge "$3" ] || e2e_fail "$1 shows $colours colours in $2, not a map"
}

# Pictures $1 and $2 of emulator $4 differ in the edited cells ($3, a crop)
# and nowhere else: the rest of the picture is the crops after those.
only_the_edit_changed() {
  local before=$1 after=$2 edited=$3 emulator=$4 rest
  shift 4
  [ "$(differing "$before" "$after" "$edited")" -gt 0 ] || e2e_fail "the edited cells look as before in $emulator"
  for rest in "$@"; do
    [ "$(differing "$before" "$after" "$rest")" = 0 ] ||
      e2e_fail "$emulator's picture changed outside the edited cells, in $rest"
  done
}

# Ten cells of lake in row 37, from column 23 on: "n" edits, the move goes on.
edit="{Right}n{Right}n{Right}n{Right}n{Right}n{Right}n{Right}n{Right}n{Right}n{Right}n{Right}"

E2E_STEP="the snapshot's world in Fuse"
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
e2e_type "l{Enter}e{F5}"
shoot_emulator "Fuse" "$E2E_DIR/fuse-demo.ppm"
# 1x: the 256 x 192 screen at (32, 24) inside the border; the map is its 183 top lines.
shows_a_map "$E2E_DIR/fuse-demo.ppm" 256x183+32+24 2
[ "$(differing "$E2E_DIR/fuse-demo.ppm" "$E2E_DIR/fuse-demo.ppm" 256x183+32+24)" = 0 ] || e2e_fail "compare is broken"
dark=$(convert "$E2E_DIR/fuse-demo.ppm" -crop 256x183+32+24 -threshold 50% -format "%[fx:int(w*h*(1-mean))]" info:)
[ "$dark" -gt 5000 ] && [ "$dark" -lt 40000 ] || e2e_fail "the map in Fuse has $dark dark pixels"
end_emulator

E2E_STEP="the edited world in Fuse"
e2e_type "$edit{F5}"
shoot_emulator "Fuse" "$E2E_DIR/fuse-edited.ppm"
# Row 37 is lines 108..110 of the screen, columns 23 to 32 its pixels 88..127.
only_the_edit_changed "$E2E_DIR/fuse-demo.ppm" "$E2E_DIR/fuse-edited.ppm" 40x3+120+132 Fuse \
  256x108+32+24 256x81+32+135 88x3+32+132 128x3+160+132
end_emulator
e2e_type "{Esc}q"
e2e_expect_exit 0 "q"

E2E_STEP="the executable's world in DOSBox"
e2e_forget_recovery  # of the edits left unsaved, which the next start would offer
e2e_start_editor "$E2E_DIR/world"
e2e_wait_window
e2e_type "m{Enter}{F5}"
shoot_emulator "DOSBox" "$E2E_DIR/dosbox-demo.ppm"
# The 320 x 200 screen shown twice as large; the map is its 183 top lines.
shows_a_map "$E2E_DIR/dosbox-demo.ppm" 640x366+0+0 12
[ "$(convert "$E2E_DIR/dosbox-demo.ppm" -crop 640x34+0+366 +repage -format %k info:)" = 1 ] ||
  e2e_fail "DOSBox shows more than the map"
end_emulator

E2E_STEP="the edited world in DOSBox, which ends at a key"
e2e_type "e$edit{Esc}{F5}"
shoot_emulator "DOSBox" "$E2E_DIR/dosbox-edited.ppm"
# Row 37 is lines 216..221, columns 23 to 32 pixels 220..319.
only_the_edit_changed "$E2E_DIR/dosbox-demo.ppm" "$E2E_DIR/dosbox-edited.ppm" 100x6+220+216 DOSBox \
  640x216+0+0 640x178+0+222 220x6+0+216 320x6+320+216
xdotool windowfocus --sync "$EMULATOR_WINDOW" key space
played_folder_goes
e2e_type "q"
e2e_expect_exit 0 "q"
# The pictures, for a look.
for picture in fuse-demo fuse-edited dosbox-demo dosbox-edited; do
  convert "$E2E_DIR/$picture.ppm" "${THARN_BUILD_DIR:-$E2E_DIR}/e2e-play-$picture.png"
done
