#!/bin/sh
# The Windows command line, $THARN_CLI_EXE, under Wine, as the one program
# that the end-to-end scripts run as tharnwold.
exec wine "${THARN_CLI_EXE:?}" "$@"
