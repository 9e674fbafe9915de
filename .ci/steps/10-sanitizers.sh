#!/usr/bin/env bash
# The whole project and its tests built with AddressSanitizer and UBSan,
# stopping at the first report, and every test run; then the first_line
# end-to-end table run once under valgrind against the normal build. The bar
# is zero reports: each sanitizer report goes to a file of its own as well as
# aborting its process, so one from a run whose output a test never looks at
# still fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh valgrind

sanitize_dir=${SANITIZE_BUILD_DIR:-build-fuzz-asan}
BUILD_DIR=$sanitize_dir tools/build.sh -DCHECKER_SANITIZE=ON -DCHECKER_WERROR=ON

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="abort_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
# AddressSanitizer reserves terabytes of address space for its shadow, so a
# test that caps the address space cannot run under it; and UBSan's own
# check of an object's type opens a pipe to probe memory, so a row that
# leaves the checker no descriptor (or none to spare) makes the sanitizer report, not the
# checker. Both run in the normal build, as does the build of the installed
# stock checkers' sources, which links the installed library without the
# sanitizers' run-times.
status=0
ctest --test-dir "$sanitize_dir" --output-on-failure -j "$(nproc)" \
  -E '^MemoryLimit\.|/OutputWithNoDescriptorLeft( |$)|WithNoDescriptorToSpare( |$)|^installed/stock_checker_sources$' || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  echo "10-sanitizers: sanitizer reports:" >&2
  cat "$reports"/* >&2
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
unset ASAN_OPTIONS UBSAN_OPTIONS

# The table once, on the scan path a judge's run takes: the best this CPU
# has. valgrind sees the heap only through the dynamic loader, so this build
# links first_line dynamically.
normal_dir=${VALGRIND_BUILD_DIR:-build-valgrind}
BUILD_DIR=$normal_dir tools/build.sh -DCHECKER_WERROR=ON -DCHECKER_STATIC_CHECKERS=OFF
table=$(ctest --test-dir "$normal_dir" -N -R '^Table/FirstLine\.GivesTheVerdict/')
path=
for candidate in scalar sse2 avx2; do
  grep -q "GivesTheVerdict/${candidate}_" <<<"$table" && path=$candidate
done
[ -n "$path" ] || { echo "10-sanitizers: no end-to-end table in $normal_dir" >&2; exit 1; }
CHECKER_TEST_WRAPPER="valgrind -q --error-exitcode=99 --leak-check=no" \
  ctest --test-dir "$normal_dir" --output-on-failure -j "$(nproc)" \
  -R "^Table/FirstLine\.GivesTheVerdict/${path}_"
