#!/usr/bin/env bash
# Runs every benchmark once, briefly, and fails when one errors or skips: a
# benchmark that no longer builds a state the game accepts measures nothing.
#   scripts/bench-check.sh build/bench/krv_bench
set -euo pipefail
bench=$1
out=$(dirname "$bench")/bench-check.json
"$bench" --benchmark_min_time=0.001 --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>"$out.log" || { cat "$out.log"; exit 1; }
ran=$(grep -c '"run_type"' "$out" || true)
failed=$(grep -B12 -E '"error_occurred": true|"skipped": true' "$out" | grep '"name"' || true)
if [ -n "$failed" ]; then
  echo "benchmarks that errored or skipped:"
  echo "$failed"
  grep '"error_message"' "$out" || true
  exit 1
fi
echo "every benchmark ran ($ran runs)"
