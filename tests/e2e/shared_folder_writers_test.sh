#!/usr/bin/env bash
# Writers in separate PID namespaces that share a folder never remove each
# other's temp files: a short run of the measuring script.
set -euo pipefail
bash "$(dirname "$0")/../../tools/measure-shared-folder-writers.sh" "$(dirname "${THARN_CLI:?}")" 15
