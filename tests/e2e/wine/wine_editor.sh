#!/bin/sh
# The Windows editor, $THARN_EDITOR_EXE, under Wine, started as the one
# program that the end-to-end scripts run as "the editor". A Wine server left
# running from an earlier program keeps the screen that program had (none,
# or an X server that has gone), so each start begins with a fresh one; the
# Wine prefix belongs to the tests alone.
wineserver -k 2>/dev/null
wineserver -w
exec wine "${THARN_EDITOR_EXE:?}" "$@"
