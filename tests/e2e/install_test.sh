#!/usr/bin/env bash
# cmake --install into a fresh prefix puts the program, its man page, desktop
# entry, icons, README and LICENSE where a desktop looks for them, and the
# installed editor runs: --version, and the main menu test against it.
source "$(dirname "$0")/lib.sh"
e2e_begin
prefix="$E2E_DIR/prefix"
cmake --install "${THARN_BUILD_DIR:?}" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_DIR/install.log")"

expected=(
  bin/tharnwold-edit
  share/man/man1/tharnwold-edit.1
  share/applications/tharnwold-edit.desktop
  share/doc/tharnwold-edit/README.md
  share/doc/tharnwold-edit/LICENSE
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
grep -q '^Exec=tharnwold-edit$' "$prefix/share/applications/tharnwold-edit.desktop" || e2e_fail "no Exec line"

"$prefix/bin/tharnwold-edit" --version | grep -Eq '^tharnwold-edit [0-9]+\.[0-9]+\.[0-9]+$' ||
  e2e_fail "the installed editor's --version: $("$prefix/bin/tharnwold-edit" --version 2>&1)"
THARN_EDITOR="$prefix/bin/tharnwold-edit" bash "$(dirname "$0")/menu_picture_test.sh" ||
  e2e_fail "the main menu test fails against the installed editor"
