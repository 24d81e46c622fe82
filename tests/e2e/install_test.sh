#!/usr/bin/env bash
# cmake --install into a fresh prefix puts the programs, their man pages, the
# desktop entry, icons, README, copyright, changelog and the demo world where
# a desktop looks for them, and the installed editor runs: --version, the main
# menu test against it, and --demo in a private data folder, from wherever the
# prefix is moved. The uninstall script then removes all of it.
source "$(dirname "$0")/lib.sh"
e2e_begin
prefix="$E2E_DIR/prefix"
cmake --install "${THARN_BUILD_DIR:?}" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_DIR/install.log")"

expected=(
  bin/tharnwold-edit
  bin/tharnwold
  share/man/man1/tharnwold-edit.1.gz
  share/man/man1/tharnwold.1.gz
  share/applications/tharnwold-edit.desktop
  share/mime/packages/tharnwold-edit.xml
  share/doc/tharnwold-edit/README.md
  share/doc/tharnwold-edit/copyright
  share/doc/tharnwold-edit/changelog.gz
  share/tharnwold-edit/demo/l1.sna
  share/tharnwold-edit/demo/tharnwld.com
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/tharnwold-edit.png"); done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || e2e_fail "not installed: $file"
done
[ -x "$prefix/bin/tharnwold-edit" ] || e2e_fail "bin/tharnwold-edit is not executable"
for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/tharnwold-edit.png")
  [ "$got" = "${size}x${size}" ] || e2e_fail "the ${size}x${size} icon is $got"
done
# The Windows build embeds the .ico: every size, in one file.
sizes=$(identify -format '%w ' "$THARN_BUILD_DIR/icons/tharnwold-edit.ico")
[ "$sizes" = "16 32 48 64 128 256 " ] || e2e_fail "tharnwold-edit.ico holds the sizes $sizes"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/tharnwold-edit.desktop" ||
    e2e_fail "the desktop entry does not validate"
fi
grep -q '^Exec=tharnwold-edit %f$' "$prefix/share/applications/tharnwold-edit.desktop" || e2e_fail "no Exec line"
# The types the entry opens exist with the editor's own package of types,
# Fuse or no Fuse: the database made from it alone gives them their files.
mime="$E2E_DIR/mime"
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/tharnwold-edit.xml" "$mime/packages/"
update-mime-database "$mime" 2>"$E2E_DIR/mime.log" || e2e_fail "update-mime-database: $(cat "$E2E_DIR/mime.log")"
types=$(sed -n 's/^MimeType=//p' "$prefix/share/applications/tharnwold-edit.desktop" | tr ';' '\n' | sed '/^$/d')
for entry in "*.sna application/x-spectrum-sna" "*.z80 application/x-spectrum-z80" "*.szx application/x-spectrum-szx" \
  "tharnwld.com application/x-tharnwold-executable" "tharnwlx.com application/x-tharnwold-executable"; do
  glob=${entry% *} type=${entry#* }
  grep -qxF "$type" <<<"$types" || e2e_fail "the desktop entry does not open $type"
  grep -qF ":$type:$glob" "$mime/globs2" || e2e_fail "the editor's types do not give $glob the type $type"
done
grep -q '^Exec=tharnwold-edit --demo$' "$prefix/share/applications/tharnwold-edit.desktop" ||
  e2e_fail "no action for the demo world"
grep -q '^\.TH THARNWOLD 1' <<<"$(zcat "$prefix/share/man/man1/tharnwold.1.gz")" || e2e_fail "tharnwold.1.gz is no man page"

"$prefix/bin/tharnwold-edit" --version | grep -Eq '^tharnwold-edit [0-9]+\.[0-9]+\.[0-9]+$' ||
  e2e_fail "the installed editor's --version: $("$prefix/bin/tharnwold-edit" --version 2>&1)"
THARN_EDITOR="$prefix/bin/tharnwold-edit" bash "$(dirname "$0")/menu_picture_test.sh" ||
  e2e_fail "the main menu test fails against the installed editor"

# --demo, from a prefix moved elsewhere after installing: the user's copy is
# made in XDG_DATA_HOME the first time, and kept after.
moved="$E2E_DIR/moved/somewhere"
mkdir -p "$(dirname "$moved")"
cp -a "$prefix" "$moved"
export XDG_DATA_HOME="$E2E_DIR/data"
copy="$XDG_DATA_HOME/tharnwold-edit/demo"
THARN_EDITOR="$moved/bin/tharnwold-edit"
e2e_start_xvfb
E2E_STEP="--demo"
e2e_start_editor "$E2E_DIR/elsewhere" --demo
# The demo world is loaded before the menu shows: the title names it.
e2e_wait_window "$E2E_WINDOW_TITLE - l1.sna"
e2e_type "s{Enter}q"
e2e_expect_exit 0 "q"
cmp -s "$copy/l1.sna" "$moved/share/tharnwold-edit/demo/l1.sna" || e2e_fail "the user's copy of l1.sna differs"
[ -f "$copy/tharnwld.com" ] || e2e_fail "no tharnwld.com in the user's copy"
[ -f "$copy/l2.sna" ] || e2e_fail "the save did not go into the user's copy"

E2E_STEP="--demo again"
cp "$copy/l2.sna" "$copy/l1.sna.edited"
printf 'edited' >"$copy/l1.sna"
e2e_start_editor "$E2E_DIR/elsewhere" --demo
e2e_wait_window
# The user's l1.sna is no world now: its load says why, a key goes on to the menu.
e2e_type " q"
e2e_expect_exit 0 " q"
[ "$(cat "$copy/l1.sna")" = "edited" ] || e2e_fail "the user's l1.sna was overwritten"

E2E_STEP="uninstall"
"$(dirname "$0")/../../tools/uninstall.sh" "$THARN_BUILD_DIR/install_manifest.txt" "$prefix" >/dev/null ||
  e2e_fail "the uninstall script failed"
left=$(find "$prefix" -type f)
[ -z "$left" ] || e2e_fail "left after uninstalling: $left"
[ ! -e "$prefix/share/tharnwold-edit" ] || e2e_fail "share/tharnwold-edit is left after uninstalling"
[ -f "$moved/bin/tharnwold-edit" ] || e2e_fail "the uninstall removed files of another prefix"
