#!/usr/bin/env bash
# Saves killed at random moments leave no partial output, and nothing that
# outlives the next save: a short run of the measuring script.
set -euo pipefail
bash "$(dirname "$0")/../../tools/measure-interrupted-saves.sh" "$(dirname "${THARN_RENDER_HEADLESS:?}")" 12
