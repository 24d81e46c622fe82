#!/usr/bin/env bash
# cmake/web_page_without_player.cmake, which a web build without its player
# runs on the page: the page's Play button hidden and the line that says
# there is no player shown, nothing else changed; a page that lacks either
# fails the build instead of going out without the line.
set -euo pipefail
project="$(cd "$(dirname "$0")/../.." && pwd)"
page="$project/src/hosts/web/site/index.html"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tharn-no-player.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
swap() { cmake -DPAGE="$1" -DOUTPUT="$2" -P "$project/cmake/web_page_without_player.cmake"; }

swap "$page" "$scratch/index.html"
changed=$(diff "$page" "$scratch/index.html" | grep '^>' || true)
grep -q '<button [^>]*id="play"[^>]* hidden>Play</button>' <<<"$changed" || { echo "FAIL: Play is not hidden: $changed"; exit 1; }
grep -q '<span id="no-player"[^>]*>This page has no player\.</span>' <<<"$changed" &&
  ! grep -q 'id="no-player"[^>]* hidden>' <<<"$changed" || { echo "FAIL: the line is not shown: $changed"; exit 1; }
[ "$(wc -l <<<"$changed")" -eq 2 ] || { echo "FAIL: more than the two lines changed: $changed"; exit 1; }

# Without the line, or without the button, the swap fails and names the page.
for gone in 'id="no-player"' 'id="play"'; do
  grep -v "$gone" "$page" >"$scratch/page.html"
  if output=$(swap "$scratch/page.html" "$scratch/out.html" 2>&1); then
    echo "FAIL: a page without $gone passed"; exit 1
  fi
  grep -qF "$scratch/page.html" <<<"$output" || { echo "FAIL: the page is not named: $output"; exit 1; }
done
echo "all cases passed"
