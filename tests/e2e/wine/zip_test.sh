#!/usr/bin/env bash
# The Windows zip, $THARN_ZIP: the two programs, README.txt, LICENSE.txt and
# tharnwold.txt (the command line's man page as plain text) with Windows line
# ends, and the demo world in demo\. Unpacked anywhere, the editor's --demo
# finds that world beside it and copies it into %LOCALAPPDATA% under Wine.
source "$(dirname "$0")/../lib.sh"
e2e_begin
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
unpacked="$E2E_DIR/unpacked/any folder"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "${THARN_ZIP:?}") || e2e_fail "the zip does not unpack"

expected="LICENSE.txt README.txt demo/l1.sna demo/tharnwld.com tharnwold-edit.exe tharnwold.exe tharnwold.txt"
got=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$got" = "$expected " ] || e2e_fail "the zip holds: $got"

for text in README.txt LICENSE.txt tharnwold.txt; do
  E2E_STEP=$text
  file="$unpacked/$text"
  lines=$(wc -l <"$file")
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lines" -gt 10 ] && [ "$crlf" -eq "$lines" ] || e2e_fail "$crlf of $lines lines end in CRLF"
  ! grep -q $'[\b\e]' "$file" || e2e_fail "it holds terminal controls"
done
grep -q '^SYNOPSIS' "$unpacked/tharnwold.txt" || e2e_fail "tharnwold.txt is not the man page"
grep -q 'tharnwold convert IN OUT' "$unpacked/tharnwold.txt" || e2e_fail "tharnwold.txt lacks the commands"
for world in l1.sna tharnwld.com; do
  cmp -s "$unpacked/demo/$world" "$source_dir/packaging/demo/$world" || e2e_fail "demo/$world is not the demo world"
done

# --demo without a display: the copy is made before the window would open,
# which then fails as it fails without a desktop.
E2E_STEP="--demo"
local_app_data=$(WINEDEBUG=-all wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
copy=$(winepath -u "$local_app_data\\tharnwold-edit\\demo" 2>/dev/null)
[ -n "$copy" ] || e2e_fail "Wine names no %LOCALAPPDATA%"
rm -rf "$copy"
env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 wine "$unpacked/tharnwold-edit.exe" --demo </dev/null \
  >"$E2E_DIR/demo.out" 2>"$E2E_DIR/demo.err" || true
for world in l1.sna tharnwld.com; do
  cmp -s "$copy/$world" "$source_dir/packaging/demo/$world" ||
    e2e_fail "no $world in %LOCALAPPDATA%\\tharnwold-edit\\demo: $(cat "$E2E_DIR/demo.err")"
done
rm -rf "$copy"
