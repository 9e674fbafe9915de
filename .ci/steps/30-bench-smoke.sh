#!/usr/bin/env bash
# The benchmark runs end to end on tiny files and every verdict it checks
# holds; the micro-benchmarks start and scan. No timing is judged here.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh time
bench/run --smoke
micro=${BUILD_DIR:-build}/bench/micro/scan_benchmarks
if [ -x "$micro" ]; then
  if ! report=$("$micro" --benchmark_filter='find_stop_in_cache' --benchmark_min_time=0.001 2>&1); then
    echo "$report"
    exit 1
  fi
fi
