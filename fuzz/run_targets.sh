#!/usr/bin/env bash
# Runs every fuzz target at once for a fixed time, each on a scratch copy of
# its seeds and regression inputs, and fails when any of them found a crash,
# a timeout or a leak (the inputs are kept in the output folder). An input
# counts as hanging after 30 s: far beyond the slowest, even on a busy machine.
#   fuzz/run_targets.sh BUILD_DIR SECONDS OUTPUT_DIR
set -euo pipefail
build=$(realpath "$1")
seconds=$2
mkdir -p "$3"
out=$(realpath "$3")
here=$(realpath "$(dirname "$0")")
targets=(log_line message_log bit_text analysis_run gaps_scan trellmon_body chart_render)

pids=()
for name in "${targets[@]}"; do
  mkdir -p "$out/$name/corpus" "$out/$name/findings"
  inputs=()
  for folder in corpus regressions; do
    [ -d "$here/$folder/$name" ] && inputs+=("$here/$folder/$name")
  done
  "$build/bin/fuzz_$name" "$out/$name/corpus" "${inputs[@]}" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -artifact_prefix="$out/$name/findings/" -print_final_stats=1 \
    </dev/null >"$out/$name.log" 2>&1 &
  pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || failed+=("${targets[$i]}")
done
for name in "${targets[@]}"; do
  printf '%-14s %s\n' "$name" "$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$name.log" || echo 'no statistics')"
done
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "fuzz target $name failed; its log ($out/$name.log) ends:"
    tail -n 40 "$out/$name.log"
  done
  exit 1
fi
