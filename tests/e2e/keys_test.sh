#!/usr/bin/env bash
# Keys typed into the window reach the program as the headless program gets
# them from the same key script: each character once, keys without one as 0
# and their scan code, Ctrl and Alt keys without their text as well. The main
# menu redraws its mosaics for every character it reads, so the picture after
# each step shows whether the program read exactly those characters.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_start_xvfb
e2e_start_editor "$E2E_DIR/folder"
e2e_wait_window

# Steps avoid the menu's commands: no e, l, m, c, s, q, nor keys whose scan
# code is one of those letters (Right is "M", PgDn "Q").
steps=(
  "xyz"                        # characters from text input
  "{Up}{Down}{Left}{Home}"     # 0 and the scan code
  "{Ctrl+a}{Ctrl+z}"           # control characters only
  "{Alt+x}{Alt+1}"             # 0 and the key's scan code, no "x" or "1"
  "{Shift+Tab}{F1}{Esc}{Enter}{Backspace}{Tab}"
  "ABC{{}"                     # shifted characters
)
history=""
for step in "${steps[@]}"; do
  e2e_type "$step"
  history+=$step
  E2E_STEP="keys \"$history\""
  e2e_headless_picture "$history" "" "$E2E_DIR/expected.ppm"
  e2e_expect_window_shows "$E2E_DIR/expected.ppm"
done

# Alt+Enter is the window's own key, full screen on and off again: the program
# does not see it. (Without a window manager Xvfb keeps the window's size,
# so the full screen itself cannot be seen here.)
e2e_type "{Alt+Enter}{Alt+Enter}x"
history+="x"
e2e_headless_picture "$history" "" "$E2E_DIR/expected.ppm"
e2e_expect_window_shows "$E2E_DIR/expected.ppm"

# Page Down gives 0, then "Q": the menu ends the program.
e2e_type "{PgDn}"
e2e_expect_exit 0 "Page Down"
