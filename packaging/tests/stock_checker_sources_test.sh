#!/bin/sh
# Builds the stock checkers' sources installed under PREFIX (at EXAMPLES,
# relative to it) in BUILD against the library installed there, then runs
# each built checker on an accepted case. Arguments: PREFIX EXAMPLES BUILD.
set -eu
prefix=$1
build=$3
rm -rf "$build"
cp -R "$prefix/$2" "$build"
cmake -S "$build" -B "$build/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build/build" -j 4 >"$build/build.log" 2>&1 || { tail -n 40 "$build/build.log"; exit 1; }
printf 'YES 1.5\n' >"$build/answer"
for checker in first_line tokens reals lines yes_no unordered; do
  case $checker in yes_no) printf 'YES\n' >"$build/answer" ;; esac
  status=0
  "$build/build/$checker" "$build/answer" "$build/answer" "$build/answer" 2>"$build/console" || status=$?
  [ "$status" -eq 0 ] || { echo "$checker built from its sources exited $status: $(cat "$build/console")"; exit 1; }
done
echo "the stock checkers' sources build and judge against the installed library"
