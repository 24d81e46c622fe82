#!/usr/bin/env bash
# The real tharnwold binary, as a script uses it: no display and no SDL, a
# folder of worlds converted in a loop, a picture of the demo world, diff's
# and check's exit codes, JSON that parses, names outside ASCII as they are, and one
# line on standard error for trouble.
source "$(dirname "$0")/lib.sh"
e2e_begin
cli=${THARN_CLI:?}
unset DISPLAY WAYLAND_DISPLAY

if grep -qi sdl <<<"$(ldd "$cli")"; then e2e_fail "tharnwold links SDL"; fi
grep -qx "tharnwold [0-9.]*" <<<"$("$cli" --version)" || e2e_fail "--version"

e2e_make_demo_world
world="$E2E_DIR/world"
cd "$E2E_DIR"

E2E_STEP="batch convert"
mkdir -p maps pc
for i in 1 2 3; do cp world/l1.sna "maps/map$i.SNA"; done
cp world/tharnwld.com pc/THARNWLD.COM
for map in maps/*.SNA; do
  name=$(basename "$map" .SNA)
  "$cli" convert "$map" "pc/$name.com" || e2e_fail "convert $map"
done
for i in 1 2 3; do cmp -s "pc/map$i.com" world/tharnwld.com || e2e_fail "pc/map$i.com is not the demo executable"; done

E2E_STEP="render"
"$cli" render world/l1.sna demo.png --scale 2 --borders || e2e_fail "render"
[ "$(identify -format '%w x %h' demo.png)" = "896 x 854" ] || e2e_fail "demo.png is $(identify -format '%w x %h' demo.png)"

E2E_STEP="diff"
status=0; "$cli" diff world/l1.sna pc/map1.com >diff.out || status=$?
[ "$status" -eq 0 ] && [ ! -s diff.out ] || e2e_fail "diff of the same world: exit $status, $(cat diff.out)"
"$cli" convert world/l1.sna world/edited.sna || e2e_fail "convert to a snapshot"
printf '\x05' | dd of=world/edited.sna bs=1 seek=$((10121 + 2194)) conv=notrunc status=none
status=0; "$cli" diff world/l1.sna world/edited.sna >diff.out || status=$?
[ "$status" -eq 1 ] && grep -q "^cell X 0 Y 0: terrain .* -> Village" diff.out || e2e_fail "diff of an edit: exit $status, $(cat diff.out)"

# A map for Tiled is read wherever a world is, where the build reads maps.
E2E_STEP="maps"
if grep -q "Tiled's maps" <<<"$("$cli" --help)"; then
  "$cli" convert world/l1.sna maps/l1.tmx || e2e_fail "convert to a map"
  status=0; "$cli" diff maps/l1.tmx world/l1.sna >diff.out || status=$?
  [ "$status" -eq 0 ] && [ ! -s diff.out ] || e2e_fail "diff of a map and its world: exit $status, $(cat diff.out)"
  "$cli" render maps/l1.tmx map.png && "$cli" render world/l1.sna sna.png && cmp -s map.png sna.png ||
    e2e_fail "render of a map"
  "$cli" info maps/l1.tmx >info.out && grep -qx "kind: Tiled map (.tmx)" info.out || e2e_fail "info of a map"
fi

# The demo world was made with a keep no record names and a citadel two name.
E2E_STEP="check"
status=0; "$cli" check world/l1.sna pc/map1.com | tr -d '\r' >check.out || status=$?
[ "$status" -eq 1 ] && grep -q "^world/l1.sna: X = 4, Y = 55: no-record: Keep (Grarg) is named by no stronghold record$" check.out &&
  grep -qx "pc/map1.com: 2 problems, [0-9]* notes" check.out || e2e_fail "check of the demo world: exit $status, $(head -n 3 check.out)"

E2E_STEP="json"
if command -v python3 >/dev/null; then
  "$cli" info world/l1.sna --json | python3 -m json.tool >/dev/null || e2e_fail "info --json does not parse"
  status=0; "$cli" check world/l1.sna pc/map1.com --json >check.json || status=$?
  [ "$status" -eq 1 ] && python3 -m json.tool check.json >/dev/null || e2e_fail "check --json does not parse"
  status=0; "$cli" diff world/l1.sna world/edited.sna --json >diff.json || status=$?
  [ "$status" -eq 1 ] && python3 -m json.tool diff.json >/dev/null || e2e_fail "diff --json does not parse"
fi

# Names outside ASCII go in and come out as they are, in plain and JSON output.
E2E_STEP="names outside ASCII"
cp world/l1.sna "world/éa.sna"
"$cli" info "world/éa.sna" >info.txt || e2e_fail "info world/éa.sna"
head -n 1 info.txt | tr -d '\r' | grep -qx "file: world/éa.sna" || e2e_fail "info names $(head -n 1 info.txt)"
"$cli" info "world/éa.sna" --json >info.json && grep -q '"file": "world/éa.sna"' info.json ||
  e2e_fail "info --json does not name world/éa.sna"
"$cli" convert "world/éa.sna" "pc/Größe.com" && cmp -s "pc/Größe.com" world/tharnwld.com ||
  e2e_fail "convert world/éa.sna pc/Größe.com"
status=0; "$cli" info "ñ.sna" 2>err.txt || status=$?
[ "$status" -eq 2 ] && grep -q "^tharnwold: ñ.sna: " err.txt || e2e_fail "a missing ñ.sna: exit $status, $(cat err.txt)"

E2E_STEP="trouble"
status=0; "$cli" info missing.sna >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] && [ ! -s out.txt ] && [ "$(wc -l <err.txt)" -eq 1 ] ||
  e2e_fail "a missing file: exit $status, $(cat err.txt)"
grep -qx "tharnwold: missing.sna: The file was not found in .*\." err.txt || e2e_fail "the line: $(cat err.txt)"
echo "e2e: tharnwold passed"
