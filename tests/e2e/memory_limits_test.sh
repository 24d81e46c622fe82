#!/usr/bin/env bash
# Memory running out never ends the command line with a signal. Swept through
# limits of its address space (ulimit -v), from the least it starts in up to
# where it has room to spare, conversions between the snapshot kinds that go
# through libspectrum, whose GLib aborts when an allocation of its own fails,
# end either done, with a file of the world that a run without a limit makes
# (libspectrum may leave a page unpacked when zlib has no room), or with exit
# code 2, one line that says why, and no file.
source "$(dirname "$0")/lib.sh"
e2e_begin
cli=${THARN_PLAIN_CLI:?}
unset DISPLAY WAYLAND_DISPLAY
if grep -q libasan <<<"$(ldd "$cli")"; then
  echo "SKIP: $cli is built with the sanitizers, which take more address space than any limit"
  exit 77
fi
"$cli" convert --help >/dev/null || e2e_fail "$cli does not run"

e2e_make_demo_world
cd "$E2E_DIR/world"
"$cli" convert l1.sna demo.z80 || e2e_fail "no .z80 to start from"
"$cli" convert l1.sna demo.szx || e2e_fail "no .szx to start from"

# Kilobytes of address space; the lowest in which the program starts at all
# (below it the dynamic loader refuses it before it runs).
limited() { (ulimit -v "$1" && exec "$cli" "${@:2}"); }
floor=2000
until limited "$floor" --version >/dev/null 2>&1; do
  floor=$((floor + 100))
  [ "$floor" -lt 100000 ] || e2e_fail "tharnwold does not start in 100 MB"
done
echo "tharnwold starts in $floor KB"

runs=0 done_runs=0
for conversion in "demo.z80 out.szx" "demo.szx out.z80"; do
  read -r in out <<<"$conversion"
  "$cli" convert "$in" "expected.${out##*.}" || e2e_fail "convert $in without a limit"
  for ((kb = floor; kb < floor + 12000; kb += 32)); do
    E2E_STEP="convert $in $out in $kb KB"
    rm -f "$out"
    status=0
    limited "$kb" convert "$in" "$out" >out.txt 2>err.txt || status=$?
    runs=$((runs + 1))
    case $status in
      0)
        "$cli" diff --quiet "$out" "expected.${out##*.}" ||
          e2e_fail "the $out made holds another world than the one made without a limit"
        done_runs=$((done_runs + 1))
        ;;
      2)
        [ "$(wc -l <err.txt)" -eq 1 ] || e2e_fail "not one line: $(cat err.txt)"
        grep -q "^tharnwold: " err.txt || e2e_fail "no line of ours: $(cat err.txt)"
        [ ! -e "$out" ] || e2e_fail "a refused conversion left $out"
        ;;
      *) e2e_fail "exit code $status ($( ((status > 128)) && kill -l $((status - 128)) )): $(head -c 300 err.txt)" ;;
    esac
  done
done
echo "$runs conversions under limits, $done_runs of them done, none ended by a signal"
[ "$done_runs" -gt 0 ] || e2e_fail "no limit swept was enough for a conversion"
