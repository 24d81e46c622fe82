#!/usr/bin/env bash
# The programs beside the editor answer --help on standard output and refuse
# unknown options with exit code 2, and neither takes an option for a file.
source "$(dirname "$0")/lib.sh"
e2e_begin
make_demo="$(dirname "$THARN_EDITOR")/make-demo-world"
work="$E2E_DIR/work"
mkdir -p "$work"

# program | arguments | exit code | start of standard output
cases=(
  "$make_demo|--help|0|usage: make-demo-world"
  "$make_demo|--bogus .|2|"
  "$make_demo||2|"
  "$make_demo|a b|2|"
  "$THARN_RENDER_HEADLESS|--help|0|usage: render-headless"
  "$THARN_RENDER_HEADLESS|-x out.ppm|2|"
  "$THARN_RENDER_HEADLESS||2|"
  "$THARN_RENDER_HEADLESS|--window 1366 out.ppm|2|"
  "$THARN_RENDER_HEADLESS|--window 0x768 out.ppm|2|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r program args want_code want_out <<<"$entry"
  E2E_STEP="$(basename "$program") $args"
  code=0
  # shellcheck disable=SC2086 # the arguments are split on purpose
  (cd "$work" && "$program" $args) >"$E2E_DIR/out" 2>"$E2E_DIR/err" || code=$?
  [ "$code" -eq "$want_code" ] || e2e_fail "exit code $code, not $want_code"
  [[ "$(cat "$E2E_DIR/out")" == "$want_out"* ]] || e2e_fail "standard output \"$(cat "$E2E_DIR/out")\""
  if [ "$want_code" -ne 0 ]; then
    grep -q "^usage: " "$E2E_DIR/err" || e2e_fail "no usage line on standard error: $(cat "$E2E_DIR/err")"
  fi
  [ -z "$(ls -A "$work")" ] || e2e_fail "it made files: $(ls -A "$work")"
done
