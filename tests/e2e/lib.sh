# Shell functions for the end-to-end tests: a private X server, the real
# editor in a folder of its own, keys typed into its window, screenshots
# compared with what the headless program draws for the same keys.
#
# A test script sources this file, calls e2e_begin, and then any of the
# functions below; every wait has a time limit, and the X server, the editor
# and the scratch folder go when the script ends, however it ends.
#
# The build passes the programs in THARN_EDITOR, THARN_RENDER_HEADLESS,
# THARN_SEND_CLOSE and THARN_CLI. A failure names E2E_STEP, when a test sets it.
# E2E_SCALE (1 or 2, default 2) picks the Xvfb screen: 1024 x 768 or
# 1280 x 1024, where the window opens at 921 x 691 or 1228 x 921 and the
# headless pictures without a window are scaled 1 or 2 times.

set -euo pipefail

readonly E2E_WINDOW_TITLE="MAP EDITOR FOR THARNWOLD"
# Xvfb's screen.
E2E_SCALE=${E2E_SCALE:-2}
# The window opens as large as fits 90% of the screen's height, at 4:3.
case "$E2E_SCALE" in
  1) E2E_SCREEN_SIZE="1024x768x24" E2E_OPENING_SIZE="921x691" ;;
  2) E2E_SCREEN_SIZE="1280x1024x24" E2E_OPENING_SIZE="1228x921" ;;
  *) echo "e2e: E2E_SCALE must be 1 or 2, not $E2E_SCALE" >&2; exit 2 ;;
esac
readonly E2E_SCALE E2E_SCREEN_SIZE E2E_OPENING_SIZE

# The window system's own libraries (D-Bus, the GL driver) keep memory until
# the process ends, which the leak checker would report as the editor's; the
# program's own memory is checked by the unit tests on the headless host.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

E2E_DIR=""
# A command the editor and render-headless run under, such as setpriv to run
# them as another user; empty runs them as they are.
E2E_RUN_AS=()
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_EDITOR_PID=""
E2E_WINDOW=""
E2E_EXIT_CODE=""
E2E_BOX=""
E2E_FOUND=""
E2E_FAILED=0
# 1 while the editor runs with --whole: its screen at whole factors only.
E2E_WHOLE=0

e2e_cleanup() {
  local status=$?
  [ -n "$E2E_EDITOR_PID" ] && kill -9 "$E2E_EDITOR_PID" 2>/dev/null || true
  [ -n "$E2E_WM_PID" ] && kill "$E2E_WM_PID" 2>/dev/null || true
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  if [ -n "$E2E_DIR" ]; then
    if [ "$status" -ne 0 ] || [ "$E2E_FAILED" -ne 0 ]; then
      echo "e2e: scratch files kept in $E2E_DIR" >&2
    else
      rm -rf "$E2E_DIR"
    fi
  fi
}

e2e_fail() {
  E2E_FAILED=1
  echo "FAIL: $*" >&2
  [ -n "${E2E_STEP:-}" ] && echo "  at: $E2E_STEP" >&2
  if [ -n "$E2E_DIR" ]; then
    for f in "$E2E_DIR"/editor.out "$E2E_DIR"/editor.err; do
      [ -s "$f" ] && { echo "--- $f" >&2; head -c 2000 "$f" >&2; }
    done
  fi
  exit 1
}

# Makes the scratch folder and sets up the clean-up.
e2e_begin() {
  [ -n "${THARN_EDITOR:-}" ] || { echo "e2e: THARN_EDITOR is not set" >&2; exit 2; }
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tharn-e2e.XXXXXX")
  # The editor's recovery copies stay with the test, away from the user's own.
  export XDG_STATE_HOME="$E2E_DIR/state"
  e2e_forget_recovery
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM HUP
}

# Removes the editor's recovery copies: those in XDG_STATE_HOME, and under
# Wine those in the test prefix's %LOCALAPPDATA% (Wine sets that variable
# itself), which the scripts share.
e2e_forget_recovery() {
  rm -rf "${XDG_STATE_HOME:?}/tharnwold-edit"
  if [ -n "${WINEPREFIX:-}" ]; then
    rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Local/tharnwold-edit
  fi
}

# Seconds since the epoch with fractions, for deadlines.
e2e_now() { date +%s.%N; }
e2e_before() { awk -v now="$(e2e_now)" -v end="$1" 'BEGIN { exit !(now < end) }'; }
e2e_deadline() { awk -v now="$(e2e_now)" -v s="$1" 'BEGIN { printf "%.3f", now + s }'; }

# Starts a private X server on a free display (Xvfb picks it, so tests can
# run side by side) and points DISPLAY at it. Its screen is $1 (WxHxDEPTH),
# by default the one of E2E_SCALE.
e2e_start_xvfb() {
  local fd_file="$E2E_DIR/display" size=${1:-$E2E_SCREEN_SIZE}
  : >"$fd_file"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fd_file" \
    >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local end
  end=$(e2e_deadline 10)
  while ! grep -q '^[0-9]' "$fd_file" 2>/dev/null; do
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
    e2e_before "$end" || e2e_fail "Xvfb gave no display number in 10 s"
    sleep 0.05
  done
  export DISPLAY=":$(head -n 1 "$fd_file" | tr -d '[:space:]')"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Ends the X server, so that another can start.
e2e_stop_xvfb() {
  [ -n "$E2E_XVFB_PID" ] || return 0
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  E2E_XVFB_PID=""
}

# Starts a window manager on the X server, for what needs one: full screen
# and resizing as on a desktop. (evilwm: small, and it does full screen.)
e2e_start_window_manager() {
  evilwm -bw 0 >"$E2E_DIR/wm.log" 2>&1 &
  E2E_WM_PID=$!
  local end
  end=$(e2e_deadline 10)
  # It has started once it names itself on the root window.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "the window manager did not start: $(cat "$E2E_DIR/wm.log")"
    e2e_before "$end" || e2e_fail "the window manager did not start within 10 s"
    sleep 0.05
  done
}

# From root, the programs run as nobody from here on, as an ordinary user
# would run them (E2E_RUN_AS says how; E2E_USER is the user): the programs
# that the variables named before "--" hold (THARN_EDITOR...) are copied where
# nobody may run them, and the folders after it are given to nobody. For any
# other user it changes nothing.
e2e_run_as_ordinary_user() {
  E2E_USER=$(id -u)
  local variable copying=1 folders=()
  for variable in "$@"; do
    if [ "$variable" = "--" ]; then copying=0; continue; fi
    ((copying)) || folders+=("$variable")
  done
  [ "$E2E_USER" -eq 0 ] || return 0
  command -v setpriv >/dev/null || e2e_fail "setpriv (util-linux) is missing"
  E2E_USER=65534
  E2E_RUN_AS=(setpriv --reuid="$E2E_USER" --regid="$E2E_USER" --clear-groups --)
  mkdir -p "$E2E_DIR/bin"
  chmod 755 "$E2E_DIR" "$E2E_DIR/bin"
  for variable in "$@"; do
    [ "$variable" = "--" ] && break
    cp "${!variable}" "$E2E_DIR/bin/"
    printf -v "$variable" '%s' "$E2E_DIR/bin/$(basename "${!variable}")"
  done
  [ ${#folders[@]} -eq 0 ] || chown -R "$E2E_USER:$E2E_USER" "${folders[@]}"
}

# Starts the editor in folder $1 (made if missing), with the arguments that
# follow; its output goes to $E2E_DIR/editor.out and editor.err.
e2e_start_editor() {
  local folder=$1
  shift
  mkdir -p "$folder"
  (cd "$folder" && exec "${E2E_RUN_AS[@]}" "$THARN_EDITOR" "$@") </dev/null >"$E2E_DIR/editor.out" 2>"$E2E_DIR/editor.err" &
  E2E_EDITOR_PID=$!
  E2E_WINDOW=""
  E2E_EXIT_CODE=""
}

# $1 as a regular expression that matches it alone (a title's "*" and ".").
e2e_literal_pattern() { sed 's/[][\\.*^$(){}+?|]/\\&/g' <<<"$1"; }

# Waits up to 15 s for the command $2... to print the id of a window that then
# takes the keyboard; the id goes to E2E_FOUND. $1 names the window for a
# failure. A window found may still go away, or not be shown yet (so seen
# under Wine), before it takes the focus; then it looks again.
e2e_wait_focus() {
  local what=$1 end
  shift
  end=$(e2e_deadline 15)
  E2E_FOUND=""
  while :; do
    kill -0 "$E2E_EDITOR_PID" 2>/dev/null || e2e_fail "the editor ended before $what took the focus"
    e2e_before "$end" || e2e_fail "$what took no focus within 15 s"
    sleep 0.05
    E2E_FOUND=$("$@") || true
    [ -n "$E2E_FOUND" ] || continue
    timeout 5 xdotool windowfocus --sync "$E2E_FOUND" 2>/dev/null && break
  done
}

# The editor's window named $1, if there is one.
e2e_find_window() {
  xdotool search --onlyvisible --name "^$(e2e_literal_pattern "$1")\$" 2>/dev/null | head -n 1
}

# Waits for the editor's window, named $1 (by default the bare title), and
# gives it the keyboard.
e2e_wait_window() {
  local title=${1:-$E2E_WINDOW_TITLE}
  e2e_wait_focus "the window named \"$title\"" e2e_find_window "$title"
  E2E_WINDOW=$E2E_FOUND
}

# The window of the editor's message box titled $1, if there is one. (Its
# name is of a text type that xdotool's search does not read; xwininfo does.
# A window manager puts it into a frame of its own, hence the whole tree.)
e2e_find_box() {
  xwininfo -root -tree 2>/dev/null | awk -v name="\"$1\":" 'index($0, name) { print $1; exit }'
}

# Waits for the message box titled $1 and gives it the keyboard; its id goes
# to E2E_BOX.
e2e_wait_box() {
  e2e_wait_focus "the message box \"$1\"" e2e_find_box "$1"
  E2E_BOX=$E2E_FOUND
}

# Waits up to 10 s for the message box titled $1 to go.
e2e_wait_box_gone() {
  local end
  end=$(e2e_deadline 10)
  while [ -n "$(e2e_find_box "$1")" ]; do
    e2e_before "$end" || e2e_fail "the message box \"$1\" stayed"
    sleep 0.05
  done
}

# Waits up to $1 seconds (default 10) for the editor to end; the code goes to
# E2E_EXIT_CODE.
e2e_wait_exit() {
  local end
  end=$(e2e_deadline "${1:-10}")
  while kill -0 "$E2E_EDITOR_PID" 2>/dev/null; do
    if ! e2e_before "$end"; then
      kill -9 "$E2E_EDITOR_PID" 2>/dev/null || true
      wait "$E2E_EDITOR_PID" 2>/dev/null || true
      E2E_EDITOR_PID=""
      e2e_fail "the editor did not end within ${1:-10} s"
    fi
    sleep 0.05
  done
  E2E_EXIT_CODE=0
  wait "$E2E_EDITOR_PID" || E2E_EXIT_CODE=$?
  E2E_EDITOR_PID=""
}

# The X key name of a key name of the key-script notation.
e2e_keysym() {
  case "$1" in
    Esc) echo Escape ;;
    Enter) echo Return ;;
    Backspace) echo BackSpace ;;
    PgUp) echo Prior ;;
    PgDn) echo Next ;;
    Ins) echo Insert ;;
    Del) echo Delete ;;
    Space) echo space ;;
    Minus) echo minus ;;
    Equals) echo equal ;;
    ScrollLock) echo Scroll_Lock ;;
    KpEnter) echo KP_Enter ;;
    KpPeriod) echo KP_Decimal ;;
    KpDivide) echo KP_Divide ;;
    KpMultiply) echo KP_Multiply ;;
    KpMinus) echo KP_Subtract ;;
    KpPlus) echo KP_Add ;;
    Kp[0-9]) echo "KP_${1#Kp}" ;;
    [A-Z]) echo "$1" | tr 'A-Z' 'a-z' ;;
    *) echo "$1" ;;  # Up, Down, Left, Right, Home, End, Tab, Pause, F1..F12, a..z, 0..9
  esac
}

# The box the screen lies in, in a window of size $1 (WIDTHxHEIGHT), as
# "LEFT TOP WIDTH HEIGHT", as the editor places it: the window's height with
# the width it needs at 4:3 to the nearest pixel, or its width where that is
# too wide; with E2E_WHOLE=1, the largest whole factor that fits. Never
# smaller than the screen; in the middle.
e2e_screen_box() {
  local width=${1%x*} height=${1#*x} box_width box_height scale
  if [ "$E2E_WHOLE" = 1 ]; then
    scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
    [ "$scale" -ge 1 ] || scale=1
    box_width=$((640 * scale)) box_height=$((480 * scale))
  else
    box_width=$(( (2 * height * 640 + 480) / 960 )) box_height=$height
    if [ "$box_width" -gt "$width" ]; then
      box_width=$width box_height=$(( (2 * width * 480 + 640) / 1280 ))
    fi
    if [ "$box_width" -lt 640 ] || [ "$box_height" -lt 480 ]; then box_width=640 box_height=480; fi
  fi
  echo "$(( (width - box_width) / 2 )) $(( (height - box_height) / 2 )) $box_width $box_height"
}

# Moves the pointer onto screen pixel "X,Y" of the window, whose size is
# E2E_POINTER_SIZE: onto the window pixel whose middle is nearest the middle
# of the screen pixel, in the box the screen lies in.
e2e_pointer_to() {
  local x=${1%,*} y=${1#*,} left top width height
  read -r left top width height <<<"$(e2e_screen_box "$E2E_POINTER_SIZE")"
  xdotool mousemove --sync --window "$E2E_WINDOW" \
    $(( left + (2 * x + 1) * width / 1280 )) $(( top + (2 * y + 1) * height / 960 ))
}

# A pointer token of the notation ("Click 100,200", "Press R 10,10",
# "Move 17,10", "Release R", "Drag Shift+L 1,1 20,20", "Drag Ctrl+L 1,1
# 20,20"), done with the mouse in the window at its present size.
e2e_pointer() {
  local words verb button=1 held="" place
  read -r -a words <<<"$1"
  verb=${words[0]}
  words=("${words[@]:1}")
  case "${words[0]:-}" in
    L) words=("${words[@]:1}") ;;
    R) button=3; words=("${words[@]:1}") ;;
    Shift+L) held=shift; words=("${words[@]:1}") ;;
    Ctrl+L) held=ctrl; words=("${words[@]:1}") ;;
  esac
  E2E_POINTER_SIZE=$(e2e_window_size)
  [ -n "$held" ] && xdotool keydown "$held"
  case "$verb" in
    Press) e2e_pointer_to "${words[0]}"; xdotool mousedown "$button" ;;
    Move) e2e_pointer_to "${words[0]}" ;;
    Release) [ -n "${words[0]:-}" ] && e2e_pointer_to "${words[0]}"; xdotool mouseup "$button" ;;
    Click) e2e_pointer_to "${words[0]}"; xdotool mousedown "$button" mouseup "$button" ;;
    Drag)
      e2e_pointer_to "${words[0]}"
      xdotool mousedown "$button"
      for place in "${words[@]:1}"; do e2e_pointer_to "$place"; done
      xdotool mouseup "$button"
      ;;
    *) e2e_fail "unknown pointer token {$1}" ;;
  esac
  [ -n "$held" ] && xdotool keyup "$held"
  return 0
}

# Presses one named key of the notation ("Up", "Ctrl+Left", "Break", "Close"),
# or does what a pointer token says.
e2e_press() {
  local name=$1 chord=""
  case "$name" in
    Press\ *|Move\ *|Release|Release\ *|Click\ *|Drag\ *) e2e_pointer "$name"; return ;;
    # The window's own key: the notation of render-headless has no need of it.
    Alt+Enter) xdotool key --clearmodifiers alt+Return; return ;;
    Close) "${THARN_SEND_CLOSE:?}" "$E2E_WINDOW" || e2e_fail "cannot send the close request"; return ;;
    Break) name="Ctrl+Pause" ;;
  esac
  while [[ $name == *+?* ]]; do
    case "${name%%+*}" in
      Shift) chord+="shift+" ;;
      Ctrl) chord+="ctrl+" ;;
      Alt) chord+="alt+" ;;
      *) e2e_fail "unknown modifier in {$1}" ;;
    esac
    name=${name#*+}
  done
  xdotool key --clearmodifiers -- "${chord}$(e2e_keysym "$name")"
}

# Types a key script into the window: characters as typed, {Name} keys
# pressed, "{{" a "{" (the notation of render-headless).
e2e_type() {
  local script=$1 text="" i c name
  for ((i = 0; i < ${#script}; i++)); do
    c=${script:i:1}
    if [[ $c == "{" && ${script:i+1:1} == "{" ]]; then
      text+="{"
      i=$((i + 1))
    elif [[ $c == "{" ]]; then
      if [ -n "$text" ]; then e2e_type_text "$text"; text=""; fi
      name=${script:i+1}
      name=${name%%\}*}
      i=$((i + ${#name} + 1))
      e2e_press "$name"
    else
      text+=$c
    fi
  done
  if [ -n "$text" ]; then e2e_type_text "$text"; fi
}

# Types text $1. A character that the keyboard map lacks (one beyond ASCII
# under Xvfb) is typed by binding a spare key to it for the moment; the
# window reads the key by the map it has when the event arrives, so such
# text goes slowly enough for every change of the map to reach it first.
e2e_type_text() {
  if LC_ALL=C grep -q '[^ -~]' <<<"$1"; then
    xdotool type --clearmodifiers --delay 150 -- "$1"
  else
    xdotool type --clearmodifiers -- "$1"
  fi
}

# The window's picture as a PPM file $1; with $2 "root", the whole screen's.
e2e_screenshot() {
  local of=(-id "$E2E_WINDOW")
  [ "${2:-}" = root ] && of=(-root)
  xwd "${of[@]}" -silent | convert xwd:- -depth 8 "ppm:$1"
}

# What the headless program shows after key script $1, run in a copy of
# folder $2 (empty: an empty folder), as a PPM file $3 at the window's size:
# a size $4 (WIDTHxHEIGHT), else that of the editor's window now; the screen
# in it as the editor draws it (render-headless --window, the editor's own
# scaling), black around it. With no window, the screen at E2E_SCALE. Its
# standard output, with "exit code N" last, goes to $3.out.
e2e_headless_picture() {
  local script=$1 folder=${2:-} picture=$3 size=${4:-}
  local run="$E2E_DIR/headless.$$.$RANDOM" window=()
  mkdir -p "$run"
  [ -n "$folder" ] && cp -a "$folder/." "$run/"
  if [ -z "$size" ] && [ -n "$E2E_WINDOW" ]; then size=$(e2e_window_size 2>/dev/null) || size=""; fi
  if [ -n "$size" ]; then
    window=(--window "$size")
    [ "$E2E_WHOLE" = 1 ] && window+=(--whole)
  fi
  (cd "$run" && "${E2E_RUN_AS[@]}" "${THARN_RENDER_HEADLESS:?}" "${window[@]}" -- "$picture.window.ppm" "$script") \
    >"$picture.out" 2>"$E2E_DIR/headless.err" || e2e_fail "render-headless failed: $(cat "$E2E_DIR/headless.err")"
  if [ -n "$size" ]; then
    mv "$picture.window.ppm" "$picture"
  else
    convert "$picture.window.ppm" -sample "$((100 * E2E_SCALE))%" -depth 8 "ppm:$picture"
  fi
}

# Waits up to 10 s until the editor's window is named $1.
e2e_expect_title() {
  local end name=""
  end=$(e2e_deadline 10)
  while :; do
    name=$(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) || true
    [ "$name" = "$1" ] && return 0
    e2e_before "$end" || e2e_fail "the window is named \"$name\", not \"$1\""
    sleep 0.05
  done
}

# The window's place on the screen and its size, as the X server has them:
# "X Y WIDTH HEIGHT".
e2e_window_box() {
  xwininfo -id "$E2E_WINDOW" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# The window's size as WIDTHxHEIGHT.
e2e_window_size() {
  xdotool getwindowgeometry "$E2E_WINDOW" | awk '/Geometry:/ { print $2 }'
}

# Waits up to $2 seconds (default 10) until the window shows picture $1
# pixel for pixel.
e2e_expect_window_shows() { e2e_expect_shows window "$1" "${2:-10}"; }

# The same for the whole screen: picture $1 is the screen's size.
e2e_expect_screen_shows() { e2e_expect_shows screen "$1" "${2:-10}"; }

e2e_expect_shows() {
  local what=$1 expected=$2 end shot="$E2E_DIR/$1.ppm" differ="" of=""
  [ "$what" = screen ] && of=root
  end=$(e2e_deadline "$3")
  while :; do
    if e2e_screenshot "$shot" $of 2>/dev/null; then
      differ=$(compare -metric AE "$shot" "$expected" null: 2>&1 >/dev/null) || true
      [ "$differ" = "0" ] && return 0
    fi
    e2e_before "$end" || break
    sleep 0.1
  done
  e2e_fail "the $what does not show $expected (pixels differing: ${differ:-no screenshot}; see $shot)"
}

# The CPU time the editor has used so far, in clock ticks.
e2e_cpu_ticks() {
  local stat
  stat=$(cat "/proc/$E2E_EDITOR_PID/stat") || e2e_fail "the editor is gone"
  stat=${stat##*) }  # the fields after the program name
  echo "$stat" | awk '{ print $12 + $13 }'  # utime + stime
}

# Starts the editor in a private X server, lets it settle at the main menu and
# sets E2E_IDLE_TICKS to the clock ticks of processor time it uses over the
# next SECONDS. (A variable, not output: the editor must outlive the call.)
e2e_menu_idle_ticks() {
  local span=$1 before after
  e2e_start_xvfb
  e2e_start_editor "$E2E_DIR/folder"
  e2e_wait_window
  sleep 1  # let the start-up settle
  before=$(e2e_cpu_ticks)
  sleep "$span"
  after=$(e2e_cpu_ticks)
  E2E_IDLE_TICKS=$((after - before))
}

# Writes the demo world into $E2E_DIR/world, for the editor to work on, and a
# copy into $E2E_DIR/pristine, for the headless runs to start from. The tool
# lies beside the editor unless THARN_MAKE_DEMO_WORLD names it.
e2e_make_demo_world() {
  local make_demo
  make_demo=${THARN_MAKE_DEMO_WORLD:-"$(dirname "$THARN_EDITOR")/make-demo-world"}
  mkdir -p "$E2E_DIR/world"
  "$make_demo" "$E2E_DIR/world" >/dev/null || e2e_fail "make-demo-world failed"
  cp -a "$E2E_DIR/world" "$E2E_DIR/pristine"
}

# Waits for the editor to end and fails unless its exit code is $1; $2 says
# what ended it, for the message.
e2e_expect_exit() {
  e2e_wait_exit
  [ "$E2E_EXIT_CODE" -eq "$1" ] || e2e_fail "exit code $E2E_EXIT_CODE after $2, not $1"
}

# The window compared, step by step, with the headless picture of all the
# script typed so far (E2E_KEYS): e2e_step types $1, names the step $2, and
# takes $3 for the window's size, which is by default the size it has.
E2E_KEYS=""
e2e_step() {
  E2E_STEP="$2 (script \"$E2E_KEYS$1\", scale $E2E_SCALE)"
  e2e_type "$1"
  E2E_KEYS+=$1
  e2e_headless_picture "$E2E_KEYS" "$E2E_DIR/pristine" "$E2E_DIR/expected.ppm" "${3:-}"
  e2e_expect_window_shows "$E2E_DIR/expected.ppm"
}
