#!/usr/bin/env bash
# A newcomer's path through the installed packages, as the README's quick
# start walks it: its first example (the C++ and CMake blocks under "A
# checker of your own") built against the installed library and its
# transcript run line by line, each output compared with the README's;
# then a stock checker for one judge laid out into a problem package as the
# README shows and judged under ICPC, CMS and ejudge; then every installed
# program's manual page and the documents the pages name.
#   tools/newcomer.sh [PREFIX]    (default /usr, where the packages install)
set -euo pipefail
cd "$(dirname "$0")/.."
readme=$PWD/README.md
prefix=${1:-/usr}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "newcomer: $*" >&2
  exit 1
}

# The lines of README's section "### NAME" up to the next heading.
section() {
  awk -v name="### $1" '
    /^```/ { fenced = !fenced }
    !fenced && $0 == name { inside = 1; next }
    !fenced && /^#/ { inside = 0 }
    inside' "$readme"
}
# The body of the Nth fenced block whose opening line is exactly FENCE.
block() {  # section text on stdin, fence, N
  awk -v fence="$1" -v wanted="$2" '
    open && $0 == "```" { open = 0; taken = 0; next }
    taken && count == wanted { print }
    !open && /^```/ { open = 1; if ($0 == fence) { taken = 1; count++ } }'
}

echo "-- the README's first example, against $prefix"
example=$(section "A checker of your own")
block '```cpp' 1 <<<"$example" >"$work/check.cpp"
block '```cmake' 1 <<<"$example" >"$work/CMakeLists.txt"
block '```' 1 <<<"$example" >"$work/transcript"
[ -s "$work/check.cpp" ] && [ -s "$work/CMakeLists.txt" ] && [ -s "$work/transcript" ] ||
  fail "README's \"A checker of your own\" lacks its cpp, cmake or transcript block"
export LC_ALL=C.UTF-8
[ "$prefix" = /usr ] || export CMAKE_PREFIX_PATH=$prefix
# Each "$ command" runs in the example's folder; the lines after it are its
# output (standard output and error together, each line's trailing blanks
# and CR aside). A command shown without output only has to succeed.
run_transcript() {  # transcript file, folder
  local command="" expected="" line
  flush() {
    [ -n "$command" ] || return 0
    local output status=0
    output=$(cd "$2" && bash -c "$command" 2>&1) || status=$?
    if [ -z "$expected" ]; then
      [ "$status" -eq 0 ] || fail "\`$command\` failed ($status): $output"
    else
      output=$(sed 's/[[:space:]]*$//' <<<"$output")
      [ "$output" = "${expected%$'\n'}" ] ||
        fail "\`$command\` printed:"$'\n'"$output"$'\n'"where README shows:"$'\n'"$expected"
    fi
  }
  while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
      flush "$1" "$2"
      command=${line#'$ '}
      expected=""
    else
      expected+=$line$'\n'
    fi
  done <"$1"
  flush "$1" "$2"
}
run_transcript "$work/transcript" "$work"
[[ $(file -b "$work/build/check") == *"static-pie linked"* ]] || fail "the example is not linked statically"

echo "-- a stock checker for one judge"
stock=$(section "A stock checker for one judge")
layout=$(block '```sh' 1 <<<"$stock" | grep '^contest-package-validator ' | sed 's/ *#.*//')
[ -n "$layout" ] || fail "README's \"A stock checker for one judge\" shows no contest-package-validator line"
mkdir -p "$work/stock/sum"
printf 'name: Sum\nvalidation: custom\nvalidator_flags: float_tolerance 1e-6\n' >"$work/stock/sum/problem.yaml"
layout=${layout//\/usr\/bin\//$prefix/bin/}
laid_out=$(cd "$work/stock" && PATH=$prefix/bin:$PATH bash -c "$layout") || fail "\`$layout\` failed"
folder=$work/stock/$(dirname "$laid_out")
[ -x "$folder/build" ] && [ -x "$folder/run" ] || fail "$layout left no build and run in $folder"
(cd "$folder" && ./build) || fail "$folder/build failed"
printf '1.5\n' >"$work/answer"
printf '1.5000001\n' >"$work/near"
printf '1.6\n' >"$work/far"
mkdir -p "$work/feedback"
expect() {  # exit code, command...
  local wanted=$1 status=0
  shift
  "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$wanted" ] || fail "$* exited $status, expected $wanted: $(cat "$work/err")"
}
expect 42 sh -c '"$1" "$2" "$2" "$3/" float_tolerance 1e-6 <"$4"' - "$folder/run" "$work/answer" "$work/feedback" "$work/near"
expect 43 sh -c '"$1" "$2" "$2" "$3/" float_tolerance 1e-6 <"$4"' - "$folder/run" "$work/answer" "$work/feedback" "$work/far"
expect 0 "$prefix/bin/contest-tokens-cms" "$work/answer" "$work/answer" "$work/far"
[ "$(cat "$work/out")" = 0 ] || fail "contest-tokens-cms scored a wrong output $(cat "$work/out")"
expect 5 "$prefix/bin/contest-tokens-ejudge" "$work/answer" "$work/far" "$work/answer"
expect 0 "$prefix/bin/contest-tokens-ejudge" "$work/answer" "$work/answer" "$work/answer"

echo "-- every installed program's manual page, and the documents the pages name"
pages=("$prefix/share/man/man3/libchecker.3.gz")
for program in "$prefix"/bin/first_line "$prefix"/bin/tokens "$prefix"/bin/reals "$prefix"/bin/lines \
  "$prefix"/bin/yes_no "$prefix"/bin/unordered "$prefix"/bin/contest-* "$prefix"/bin/interaction-runner; do
  name=$(basename "$program")
  page=$prefix/share/man/man1/$name.1.gz
  [ -e "$page" ] || fail "$name has no manual page"
  pages+=("$page")
  grep -q -- "[\`/]$name\`\|\`contest-<checker>-" "$readme" || fail "README's install table does not name $name"
done
for page in "${pages[@]}"; do
  case $page in
    */libchecker.3.gz) docs=$prefix/share/doc/libchecker-dev ;;
    *) docs=$prefix/share/doc/contest-checkers ;;
  esac
  for document in $(zcat "$page" | grep -o '[a-z_]\+\.md' | sort -u); do
    [ -f "$docs/$document" ] || fail "$(basename "$page") names $document, which is not in $docs"
  done
done
echo "-- the newcomer's path holds"
