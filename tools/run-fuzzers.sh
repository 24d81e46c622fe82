#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (those its fuzz/targets.txt lists, as
# fuzz/CMakeLists.txt made them) for a number of seconds each, from its seed
# corpus in fuzz/corpus/, and prints libFuzzer's final "Done ... runs"
# line and the executions per second of each. New inputs go to the build
# tree, never into the repository; a crash leaves its input there as
# crash-* and makes the script fail.
#
# Memory is bounded as the programs promise it: an input that makes any one
# allocation of more than 100 MiB (an allocation bomb: a layer of 2^20 x 2^20
# cells, a zip bomb) counts as a crash, and so does a process that grows past
# 1 GiB (ASan's quarantine and the corpus included).
#
#   tools/run-fuzzers.sh BUILD-DIR SECONDS [JOBS]   (JOBS: parallel runs of each target, default 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD-DIR SECONDS [JOBS]}" && pwd)
seconds=${2:?usage: $0 BUILD-DIR SECONDS [JOBS]}
jobs=${3:-1}
# fuzz-NAME has its seeds in fuzz/corpus/NAME.
mapfile -t listed <"$build/fuzz/targets.txt"
targets=("${listed[@]#fuzz-}")
[ "${#targets[@]}" -gt 0 ] || { echo "$0: no fuzz targets listed in $build/fuzz/targets.txt" >&2; exit 2; }
failed=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/fuzz-$target"
  work="$build/fuzz-runs/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  log="$work/log"
  options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/artifacts/"
           -rss_limit_mb=1024 -malloc_limit_mb=100 -timeout=10)
  [ "$jobs" -gt 1 ] && options+=(-jobs="$jobs" -workers="$jobs")
  status=0
  (cd "$work" && "$binary" "${options[@]}" "$work/corpus" "$root/fuzz/corpus/$target") >"$log" 2>&1 || status=$?
  # With -jobs the workers keep their own logs.
  [ "$jobs" -gt 1 ] && cat "$work"/fuzz-*.log >"$log" 2>/dev/null || true
  # One Done line a job: "Done 6833 runs in 11 second(s)".
  runs=0 took=1
  while read -r _ count _ _ secs _; do
    runs=$((runs + count))
    [ "$secs" -gt "$took" ] && took=$secs
  done < <(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" || true)
  while read -r line; do echo "fuzz-$target: $line"; done < <(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" || echo "no Done line")
  echo "fuzz-$target: $runs runs, $((runs / took)) execs/s ($jobs job(s), $took s)"
  crashes=$(ls "$work/artifacts" 2>/dev/null | wc -l)
  if [ "$status" -ne 0 ] || [ "$crashes" -gt 0 ]; then
    echo "fuzz-$target FAILED: $crashes input(s) in $work/artifacts; see $log" >&2
    grep -m 3 -E 'ERROR|SUMMARY' "$log" >&2 || true
    failed=1
  fi
done
exit $failed
