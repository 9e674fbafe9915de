#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (libFuzzer, ASan, UBSan) and fuzzes
# one of them for the given number of minutes:
#   tools/fuzz.sh reader|first_line|typed_reader|tokens|reals|reply_scan|protocol_report MINUTES
# The build lands in build-fuzz/ (or $BUILD_DIR); the corpus the fuzzer
# grows is kept there, started from fuzz/corpus/TARGET. A crash or a
# mismatch with the harness's own statement of the library's behaviour stops the run,
# writes the input to BUILD_DIR/fuzz-TARGET-crash-*, and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: tools/fuzz.sh reader|first_line|typed_reader|tokens|reals|reply_scan|protocol_report MINUTES"
target=${1:?$usage}
minutes=${2:?$usage}
case $target in
  reader | first_line | typed_reader | tokens | reals | reply_scan | protocol_report) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
[[ $minutes =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }

tools/setup.sh clang libclang-rt-14-dev
build_dir=${BUILD_DIR:-build-fuzz}
cmake -S . -B "$build_dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCHECKER_FUZZ=ON -DCHECKER_WERROR=ON \
  -DCHECKER_BUILD_TESTS=OFF -DCHECKER_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target "fuzz_$target"

corpus="$build_dir/fuzz-corpus/$target"
mkdir -p "$corpus"
"$build_dir/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build_dir/fuzz-$target-" "$corpus" "fuzz/corpus/$target"
