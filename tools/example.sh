#!/usr/bin/env bash
# Sets up, builds, and runs the first-line checker on the shipped examples.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
checker=${BUILD_DIR:-build}/checkers/first_line/first_line
for test in examples/first_line/*/; do
  echo "== $test"
  set +e
  "$checker" "$test/input.txt" "$test/output.txt" "$test/answer.txt"
  echo "exit code $?"
  set -e
done
