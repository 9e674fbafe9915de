#!/usr/bin/env bash
# Sets up, builds, and runs the first-line checker on the shipped examples,
# once with the verdict on the console and once with a result file.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
checker=${BUILD_DIR:-build}/checkers/first_line/first_line
result=$(mktemp)
trap 'rm -f "$result"' EXIT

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
