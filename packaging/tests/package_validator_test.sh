#!/bin/sh
# contest-package-validator as installed, on problem packages of both
# formats: where each validator goes, that its folder builds and runs as
# problemtools runs it (copied elsewhere, ./build, then ./run), and the
# refusals. Arguments: the command, an ICPC output validator program.
set -u
command=$1
validator=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A package with problem.yaml holding the lines given.
package() {  # name, problem.yaml's text
  mkdir -p "$work/$1"
  printf '%s' "$2" >"$work/$1/problem.yaml"
}
# Runs the command; its exit code in $code, its streams in out and err.
lay_out() {
  code=0
  "$command" "$@" >"$work/out" 2>"$work/err" || code=$?
}
# The folder holds exactly build and run, both executable, and builds and
# judges as problemtools does it: from a copy, ./build first.
check_folder() {  # folder
  [ "$(cd "$1" && ls -A | tr '\n' ' ')" = "build run " ] || fail "$1 holds: $(ls -A "$1")"
  [ -x "$1/build" ] && [ -x "$1/run" ] || fail "$1: build or run is not executable"
  rm -rf "$work/copy" && cp -R "$1" "$work/copy" && mkdir "$work/copy/feedback" || return
  (cd "$work/copy" && ./build) || fail "$1: ./build exited $?"
  printf '6\n' >"$work/answer"
  verdict=0
  (cd "$work/copy" && ./run "$work/answer" "$work/answer" feedback/ <"$work/answer") || verdict=$?
  [ "$verdict" -eq 42 ] || fail "$1: run exited $verdict on the answer itself, expected 42"
}

package legacy 'name: Sum
validation: custom
'
lay_out "$validator" "$work/legacy"
[ "$code" -eq 0 ] || fail "legacy: exit $code: $(cat "$work/err")"
name=$(basename "$validator")
[ "$(cat "$work/out")" = "$work/legacy/output_validators/$name/run" ] || fail "legacy: printed $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "legacy with validation: custom: $(cat "$work/err")"
check_folder "$work/legacy/output_validators/$name"
# Again over its own folder: replaced in place.
lay_out --name sum "$validator" "$work/legacy"
lay_out --name sum "$validator" "$work/legacy"
[ "$code" -eq 0 ] || fail "legacy again: exit $code: $(cat "$work/err")"
check_folder "$work/legacy/output_validators/sum"

package default 'name: Sum
'
lay_out "$validator" "$work/default"
[ "$code" -eq 0 ] || fail "legacy without validation: exit $code"
grep -q 'validation: custom' "$work/err" || fail "legacy without validation: custom gave no note: $(cat "$work/err")"

for version in 2025-09 "'2025-09'" 2023-07-draft; do
  package new "problem_format_version: $version
name: Sum
"
  lay_out "$validator" "$work/new"
  [ "$code" -eq 0 ] || fail "$version: exit $code: $(cat "$work/err")"
  check_folder "$work/new/output_validator"
  [ ! -e "$work/new/output_validators" ] || fail "$version: an output_validators folder too"
  rm -rf "$work/new"
done

package forced 'name: Sum
'
lay_out --format 2025-09 "$validator" "$work/forced"
[ -x "$work/forced/output_validator/run" ] || fail "--format 2025-09 made no output_validator/run"
lay_out --input --name ranges "$validator" "$work/forced"
[ "$code" -eq 0 ] || fail "--input: exit $code: $(cat "$work/err")"
[ -x "$work/forced/input_validators/ranges/run" ] && [ -x "$work/forced/input_validators/ranges/build" ] ||
  fail "--input made no input_validators/ranges/{build,run}"

# Refusals: each with its exit code and a message naming the fault.
package sources 'validation: custom
'
mkdir -p "$work/sources/output_validators/mine" && echo 'int main(){}' >"$work/sources/output_validators/mine/v.cpp"
while IFS='|' read -r expected words message; do
  # shellcheck disable=SC2086
  lay_out $words
  [ "$code" -eq "$expected" ] || fail "$words: exit $code, expected $expected"
  grep -q -- "$message" "$work/err" || fail "$words: no message \"$message\": $(cat "$work/err")"
done <<CASES
1|--name mine $validator $work/sources|holds v.cpp
1|$validator $work/no_such_package|is no directory
1|$work/no_such_program $work/legacy|is no executable file
1|--format 2024 $validator $work/legacy|format 2024 is none of
1|--name .. $validator $work/legacy|cannot name a folder
2|$validator|usage:
2|--frobnicate $validator $work/legacy|unknown option --frobnicate
2|$validator $work/legacy --name|usage:
2|--name|option --name needs a value
CASES
[ -f "$work/sources/output_validators/mine/v.cpp" ] && [ ! -e "$work/sources/output_validators/mine/run" ] ||
  fail "a refused folder was changed"

lay_out --help
[ "$code" -eq 0 ] && grep -q '^usage: contest-package-validator' "$work/out" || fail "--help: exit $code"
lay_out --version
[ "$code" -eq 0 ] && grep -q '^contest-package-validator (checker [0-9]' "$work/out" || fail "--version: exit $code"

[ "$failures" -eq 0 ] || exit 1
echo "contest-package-validator: every check passed"
