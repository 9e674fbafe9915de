#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and fuzzes each for a short,
# bounded time from its starting corpus, fuzz/corpus/TARGET. A crash, a
# sanitizer report or a mismatch with the harness's own statement of the
# library's behaviour fails the step; the input that caused it is left in
# the build directory and shown here.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh clang libclang-rt-14-dev

build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
cmake -S . -B "$build_dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCHECKER_FUZZ=ON -DCHECKER_WERROR=ON \
  -DCHECKER_BUILD_TESTS=OFF -DCHECKER_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target fuzz_reader fuzz_first_line fuzz_typed_reader fuzz_tokens fuzz_reals fuzz_protocol_report fuzz_reply_scan

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in reader first_line typed_reader tokens reals protocol_report reply_scan; do
  mkdir -p "$work/$target"
  log="$work/$target.log"
  status=0
  "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build_dir/fuzz-$target-" \
    "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "20-fuzz: $target failed (exit $status):" >&2
    tail -n 60 "$log" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$target: $runs runs in $seconds s, no crash, no mismatch"
done
