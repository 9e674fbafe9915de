#!/usr/bin/env bash
# Builds the first-line checker alone, quietly, and runs it on the shipped
# examples, once with the verdict on the console and once with a result file.
# Its build directory is its own (build-example/, or $EXAMPLE_BUILD_DIR), so
# the tests' build in build/ keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --only
build_dir=${EXAMPLE_BUILD_DIR:-build-example}
log=$(mktemp)
result=$(mktemp)
trap 'rm -f "$log" "$result"' EXIT
if ! { cmake -S . -B "$build_dir" -DCHECKER_BUILD_TESTS=OFF -DCHECKER_BUILD_BENCHMARKS=OFF &&
  cmake --build "$build_dir" --target first_line -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
checker=$build_dir/checkers/first_line/first_line

# The result file is code page 866; shown in UTF-8 when the terminal uses it.
show() {
  if [ "$(locale charmap 2>/dev/null)" = UTF-8 ]; then iconv -f CP866 -t UTF-8 "$1"; else cat "$1"; fi
}

for test in examples/first_line/*/; do
  files=("$test"input.txt "$test"output.txt "$test"answer.txt)
  echo "== $test"
  set +e
  "$checker" "${files[@]}"
  echo "exit code $?"
  "$checker" "${files[@]}" "$result"
  echo "with a result file: exit code $?"
  set -e
  show "$result"
done
